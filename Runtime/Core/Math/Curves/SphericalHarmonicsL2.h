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
};
