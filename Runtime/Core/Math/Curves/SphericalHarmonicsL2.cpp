/*
 * Accumulates lighting into 27 spherical harmonics floats. The Add methods add to what is already
 * there, so contributions may come in any order, apart from float rounding, once the constructor
 * or SetZero has cleared the sum.
 */
#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"

#include <cstring>

void SphericalHarmonicsL2::SetZero()
{
    std::memset(sh, 0, sizeof(sh));
}

void SphericalHarmonicsL2::Add(const SphericalHarmonicsL2& other)
{
    for (int i = 0; i < kFloatCount; ++i)
        sh[i] += other.sh[i];
}

void SphericalHarmonicsL2::AddWeighted(const SphericalHarmonicsL2& other, float weight)
{
    for (int i = 0; i < kFloatCount; ++i)
        sh[i] += other.sh[i] * weight;
}

void SphericalHarmonicsL2::AddAmbientLight(const ColorRGBAf& color)
{
    // The constant terms sit at 0, 9 and 18; alpha is ignored.
    sh[0] += color.r;
    sh[kCoefficientCount] += color.g;
    sh[2 * kCoefficientCount] += color.b;
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color)
{
    // Each term is the SH basis constant times the cosine-lobe convolution factor of its band.
    const float x = direction.x, y = direction.y, z = direction.z;
    // Entry 0 is band 0, entries 1-3 are band 1 in the order y, z, x, and entries 4-8 are band 2.
    // For direction (0, 0, 1) only entries 0, 2 and 6 are non-zero. The direction is not
    // normalised here, and another length would scale the bands differently.
    const float basis[kCoefficientCount] = {
        0.2820948f * 0.28209478f,
        0.48860252f * 0.32573497f * y,
        0.48860252f * 0.32573497f * z,
        0.48860252f * 0.32573497f * x,
        1.0925485f * 0.2731371f * (x * y),
        1.0925485f * 0.2731371f * (y * z),
        0.9461747f * 0.07884789f * (z * z - 1.0f / 3.0f),
        1.0925485f * 0.2731371f * (x * z),
        0.54627424f * 0.13656855f * (x * x - y * y),
    };
    // 16 pi / 17: normalises the windowed lobe so a light of intensity 1 gives irradiance 1.
    const float kNormalization = 2.956793f;
    const float channels[3] = {color.r * kNormalization, color.g * kNormalization, color.b * kNormalization};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < kCoefficientCount; ++i)
            sh[c * kCoefficientCount + i] += channels[c] * basis[i];
}
