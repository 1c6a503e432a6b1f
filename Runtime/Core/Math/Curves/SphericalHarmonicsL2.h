#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3f.h"

// Order-2 spherical harmonics lighting: nine coefficients per colour channel, stored channel by
// channel (red 0-8, green 9-17, blue 18-26).
struct SphericalHarmonicsL2
{
    static constexpr int kCoefficientCount = 9;
    static constexpr int kFloatCount = 27;

    float sh[kFloatCount];

    SphericalHarmonicsL2() { SetZero(); }

    void SetZero();
    void Add(const SphericalHarmonicsL2& other);
    void AddWeighted(const SphericalHarmonicsL2& other, float weight);
    // Adds r, g, b to the constant coefficient of each channel.
    void AddAmbientLight(const ColorRGBAf& color);
    // Adds a directional light shining from the given unit direction.
    void AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color);

    float GetCoefficient(int channel, int index) const { return sh[channel * kCoefficientCount + index]; }

    // Stored as its 27 floats in order, named "sh[ 0]" ... "sh[26]" (two-character index).
    static const char* GetTypeString() { return "SphericalHarmonicsL2"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        static const char* const kNames[kFloatCount] = {
            "sh[ 0]", "sh[ 1]", "sh[ 2]", "sh[ 3]", "sh[ 4]", "sh[ 5]", "sh[ 6]", "sh[ 7]", "sh[ 8]",
            "sh[ 9]", "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
            "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
        for (int i = 0; i < kFloatCount; ++i)
            transfer.Transfer(sh[i], kNames[i]);
    }
};
