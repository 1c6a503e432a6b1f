/*
 * Computes the texels of lookup and noise textures on the CPU, with no device calls and no state
 * kept between calls. Per-texel functions return a float or a finished byte, while the fill
 * functions write a whole block that the caller must size.
 */
#include "Runtime/Graphics/BuiltinTextureContents.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Random/RandomState.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
// The float one step above 0.64, where the attenuation texture starts fading out.
constexpr float kFadeStart = 0.64000005f;
// 1 - kFadeStart, so the fade factor falls from 1 to 0 just as x reaches 1.
constexpr float kFadeSpan = 0.35999995f;

constexpr uint8_t kDitherThresholds[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
constexpr int kDitherLayerCount = 16;
constexpr int kDitherLayerBytes = 16;

float Floor01(float value, float scale)
{
    // Rounds half up: 0.5 at scale 255 gives 127.5 + 0.5 = 128. Negative values stay negative
    // until the callers clamp them to 0.
    return value < 0.0f ? std::floor(value * scale) : std::trunc(value * scale + 0.5f);
}
}

float AttenuationCurve(float x)
{
    const float attenuation = 1.0f / (1.0f + kQuadraticAttenuationAtRange * x);
    if (x < kFadeStart)
        return attenuation;
    if (x <= 1.0f)
        return attenuation * (1.0f - (x - kFadeStart) / kFadeSpan);
    return 0.0f;
}

namespace BuiltinTextureContents
{
uint8_t ToUnorm8(float value)
{
    return uint8_t(std::clamp(Floor01(value, 255.0f), 0.0f, 255.0f));
}

uint16_t ToUnorm16(float value)
{
    return uint16_t(std::clamp(Floor01(value, 65535.0f), 0.0f, 65535.0f));
}

void FillRandomRotation(uint8_t* rgba, int texelCount)
{
    // The rotation noise has a generator of its own, seeded with 0 for the same texture every run.
    RandomState random;
    SeedRandomState(random, 0);
    for (int i = 0; i < texelCount; ++i, rgba += 4)
    {
        const float angle = RandomUnitFromBits(NextRandom(random)) * kTwoPi;
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        // The matrix (c, -s, s, c) moved from [-1, 1] to [0, 1]; angle 0 gives 255, 128, 128, 255.
        rgba[0] = ToUnorm8(std::clamp(c * 0.5f + 0.5f, 0.0f, 1.0f));
        rgba[1] = ToUnorm8(std::clamp(0.5f - s * 0.5f, 0.0f, 1.0f));
        rgba[2] = ToUnorm8(std::clamp(s * 0.5f + 0.5f, 0.0f, 1.0f));
        rgba[3] = rgba[0];
    }
}

// The intensity is truncated, not rounded: the centre texel reads 254.
uint8_t HaloByte(int x, int y, int width, int height)
{
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    const float u = (float(x - halfWidth) + 0.5f) / float(halfWidth);
    const float v = (float(y - halfHeight) + 0.5f) / float(halfHeight);
    const float d = u * u + v * v;
    return d > 1.0f ? 0 : uint8_t((1.0f - d) * 255.0f);
}

float Attenuation(int x, int width)
{
    return AttenuationCurve(float(x) / float(width));
}

float NHxRoughness(int x, int y, int width, int height)
{
    const float b = std::pow(float(x) / float(width - 1), 0.25f);
    const float r = float(y) / (float(height) - 0.5f);
    // r stays below 1, which keeps the argument between 0.03 and 0.998, so log2 is never 0 and the
    // division stays finite.
    const float exponent = 10.0f / std::log2((1.0f - r) * 0.968f + 0.03f);
    const float p = exponent * exponent * 0.25f;
    float v = std::clamp((p + 2.0f) / kTwoPi * std::pow(b, p) / 445.72195f, 0.0f, 1.0f);
    if (v <= 0.0f)
        v = 0.0f;
    else if (v <= 0.0031308f)
        v *= 12.92f;
    else if (v < 1.0f)
        v = 1.055f * std::pow(v, 0.4166667f) - 0.055f;
    // In the last column b is 1 and pow(b, p) cannot fall off, so the first rows are faded by
    // hand: y = 0 gives 0.
    if (x >= width - 1 && r <= 0.05f)
        v = v * r / 0.05f;
    return v;
}

void FillDitherLayers(uint8_t* bytes)
{
    // Layers i and 15 - i are complements. For i = 0 no threshold is below 0, so layer 0 is all 0
    // and layer 15 all 255.
    for (int i = 0; i < kDitherLayerCount / 2; ++i)
        for (int j = 0; j < kDitherLayerBytes; ++j)
        {
            bytes[i * kDitherLayerBytes + j] = kDitherThresholds[j] < i ? 255 : 0;
            bytes[(kDitherLayerCount - 1 - i) * kDitherLayerBytes + j] = kDitherThresholds[j] >= i ? 255 : 0;
        }
}
}
