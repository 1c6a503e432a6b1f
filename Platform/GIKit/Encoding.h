#pragma once
#include <cstdint>

#include "Platform/GIKit/DataObjects.h"

namespace GIKit
{
// The range of the irradiance output: a texel decodes to rgb * alpha * kRGBMRange.
constexpr float kRGBMRange = 5.0f;

// Linear RGB to RGBM bytes in RGBA memory order; values above the range saturate.
void EncodeRGBM(float r, float g, float b, uint8_t* out);
void DecodeRGBM(const uint8_t* in, float* rgb);
// A unit direction as 0.5 * d + 0.5, its strength in alpha.
void EncodeDirection(const Colour4& direction, uint8_t* out);
}
