/*
 * Packs lighting results into four-byte texels, colours as RGBM and directions as biased bytes,
 * all through one clamping and rounding helper.
 */
#include "Platform/GIKit/Encoding.h"

#include <algorithm>
#include <cmath>

namespace GIKit
{
namespace
{
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}

void EncodeRGBM(float r, float g, float b, uint8_t* out)
{
    const float largest = std::max({ r, g, b, 0.0f });
    // The multiplier is rounded up so that no channel needs more than 1.
    const int alpha = std::clamp(static_cast<int>(std::ceil(largest / kRGBMRange * 255.0f)), 1, 255);
    // The lower bound of 1 on alpha keeps this scale above zero, so black does not divide by zero.
    // For red 0.5, alpha is ceil(25.5) = 26, the scale about 0.51 and the red byte 250.
    const float scale = alpha / 255.0f * kRGBMRange;
    out[0] = ToByte(r / scale);
    out[1] = ToByte(g / scale);
    out[2] = ToByte(b / scale);
    out[3] = static_cast<uint8_t>(alpha);
}

void DecodeRGBM(const uint8_t* in, float* rgb)
{
    const float scale = in[3] / 255.0f * kRGBMRange;
    for (int c = 0; c < 3; ++c)
        rgb[c] = in[c] / 255.0f * scale;
}

void EncodeDirection(const Colour4& direction, uint8_t* out)
{
    out[0] = ToByte(direction.r * 0.5f + 0.5f);
    out[1] = ToByte(direction.g * 0.5f + 0.5f);
    out[2] = ToByte(direction.b * 0.5f + 0.5f);
    out[3] = ToByte(direction.a);
}
}
