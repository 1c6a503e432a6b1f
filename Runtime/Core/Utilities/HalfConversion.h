#pragma once
#include <cstdint>

// IEEE binary16 conversions for pixel data. RoundingFloatToHalf rounds to nearest with ties away
// from zero (unlike the truncating FloatToHalf of FloatToHalf.h, which single-pixel writes keep);
// zero gives +0 and overflow gives infinity.
uint16_t RoundingFloatToHalf(float value);
float HalfToFloat(uint16_t half);
