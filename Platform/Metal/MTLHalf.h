/*
 * Converts between float and half precision by taking apart the sign, exponent and mantissa bits.
 * Both directions treat zeros, subnormals, infinities and NaNs separately from normal numbers.
 */
#pragma once

#include <cstdint>
#include <cstring>

// IEEE half precision from a float, rounded to nearest even; for transfers of half-float
// textures, which the driver reads back as floats.
inline uint16_t MTLFloatToHalf(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = (bits >> 16) & 0x8000u;
    // Moves the exponent from the float bias of 127 to the half bias of 15. For 1.0 the stored 127
    // becomes 15, and the result is 0x3C00.
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFFu;
    // A NaN loses its payload, but 0x200 keeps the mantissa nonzero so that it does not turn into
    // infinity.
    if (((bits >> 23) & 0xFF) == 0xFF)
        return static_cast<uint16_t>(sign | 0x7C00u | (mantissa != 0 ? 0x200u : 0u));
    if (exponent >= 31)
        return static_cast<uint16_t>(sign | 0x7C00u);
    if (exponent <= 0)
    {
        // Values below 2^-25, half the smallest subnormal, become a signed zero.
        if (exponent < -10)
            return static_cast<uint16_t>(sign);
        mantissa |= 0x800000u;
        // Shifts the mantissa, with its hidden bit restored, into units of 2^-24. For 2^-24 itself
        // the exponent is -9 and the shift 23, which leaves 1.
        const uint32_t shift = static_cast<uint32_t>(14 - exponent);
        uint32_t half = mantissa >> shift;
        const uint32_t rest = mantissa & ((1u << shift) - 1u);
        const uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (half & 1u) != 0))
            ++half;
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = (static_cast<uint32_t>(exponent) << 10) | (mantissa >> 13);
    const uint32_t rest = mantissa & 0x1FFFu;
    // A carry out of the mantissa runs into the exponent as it should: 65520 is a tie on the odd
    // 0x7BFF and becomes 0x7C00, infinity.
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u) != 0))
        ++half;
    return static_cast<uint16_t>(sign | half);
}

inline float MTLHalfToFloat(uint16_t half)
{
    const uint32_t sign = (half & 0x8000u) << 16;
    // A normal exponent has 112, which is 127 - 15, added below, so 15 becomes 127 again.
    const uint32_t exponent = (half >> 10) & 0x1F;
    const uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0)
    {
        if (mantissa == 0)
            bits = sign;
        else
        {
            // A subnormal half counts units of 2^-24, and 16777216 is 2^24. The smallest, 0x0001,
            // gives exactly 2^-24.
            float value = static_cast<float>(mantissa) / 16777216.0f;
            std::memcpy(&bits, &value, 4);
            bits |= sign;
        }
    }
    else if (exponent == 31)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    float result;
    std::memcpy(&result, &bits, 4);
    return result;
}
