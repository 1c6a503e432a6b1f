#include "Runtime/Core/Utilities/HalfConversion.h"

#include <bit>

namespace
{
constexpr uint16_t kHalfInfinity = 0x7C00;
}

uint16_t RoundingFloatToHalf(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    if ((bits & 0x7FFFFFFF) == 0)
        return 0;
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const int exponent = int((bits >> 23) & 0xFF) - 127;
    const uint32_t mantissa = bits & 0x007FFFFF;
    if (exponent == 128)
        return uint16_t(sign | kHalfInfinity | (mantissa != 0 ? 0x200 : 0));
    if (exponent > 15)
        return uint16_t(sign | kHalfInfinity);
    if (exponent >= -14)
    {
        // A carry out of the rounded mantissa moves into the exponent, as it should.
        const uint32_t rounded = (uint32_t(exponent + 15) << 10) + ((mantissa + 0x1000) >> 13);
        return uint16_t(sign | (rounded >= kHalfInfinity ? kHalfInfinity : rounded));
    }
    const int shift = -exponent - 1;  // 13 plus the distance below the smallest normal
    if (shift > 24)
        return sign;
    const uint32_t withImplicitBit = mantissa | 0x00800000;
    return uint16_t(sign | ((withImplicitBit + (1u << (shift - 1))) >> shift));
}

float HalfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000) << 16;
    const uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x03FF;
    if (exponent == 0x1F)
        return std::bit_cast<float>(sign | 0x7F800000 | (mantissa << 13));
    if (exponent != 0)
        return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
    if (mantissa == 0)
        return std::bit_cast<float>(sign);
    // Subnormal: normalise the mantissa.
    int e = 113;
    while ((mantissa & 0x0400) == 0)
    {
        mantissa <<= 1;
        --e;
    }
    return std::bit_cast<float>(sign | (uint32_t(e) << 23) | ((mantissa & 0x03FF) << 13));
}
