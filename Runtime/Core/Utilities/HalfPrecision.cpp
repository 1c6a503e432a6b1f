#include "Runtime/Core/Utilities/HalfPrecision.h"

namespace HalfPrecision
{
namespace
{
constexpr uint32_t HalfBitsToFloatBits(uint32_t half)
{
    const uint32_t sign = (half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    if (exponent == 31)
        return sign | 0x7F800000u | (mantissa << 13);
    if (exponent != 0)
        return sign | ((exponent + 112) << 23) | (mantissa << 13);
    if (mantissa == 0)
        return sign;
    // A subnormal: shift the mantissa up to its leading bit, lowering the exponent as it goes.
    int32_t k = 1;
    do
    {
        mantissa <<= 1;
        --k;
    } while ((mantissa & 0x400u) == 0);
    mantissa &= 0x3FFu;
    return sign | (uint32_t(k + 112) << 23) | (mantissa << 13);
}

// Squaring a large number ten times over overflows, which sets the processor's overflow flag.
void RaiseOverflow()
{
    volatile float value = 1e10f;
    for (int i = 0; i < 10; ++i)
        value = value * value;
}

constexpr std::array<uint32_t, 65536> BuildHalfToFloatTable()
{
    std::array<uint32_t, 65536> table {};
    for (uint32_t half = 0; half < 65536; ++half)
        table[half] = HalfBitsToFloatBits(half);
    return table;
}

constexpr std::array<uint16_t, 512> BuildHalfExponentTable()
{
    std::array<uint16_t, 512> table {};
    for (uint32_t e = 113; e <= 141; ++e)
    {
        table[e] = uint16_t((e - 112) << 10);
        table[e + 256] = uint16_t(((e - 112) << 10) | 0x8000u);
    }
    return table;
}
}

constinit const std::array<uint32_t, 65536> HalfToFloatTable = BuildHalfToFloatTable();
constinit const std::array<uint16_t, 512> HalfExponentTable = BuildHalfExponentTable();

uint16_t FloatToHalf(uint32_t floatBits)
{
    const uint32_t sign = (floatBits >> 16) & 0x8000u;
    const uint32_t biasedExponent = (floatBits >> 23) & 0xFFu;
    int32_t e = int32_t(biasedExponent) - 112;
    uint32_t m = floatBits & 0x7FFFFFu;
    if (e <= 0)
    {
        if (e < -10)
            return 0;
        uint32_t x = (m | 0x800000u) >> (1 - e);
        if ((x & 0x1000u) != 0)
            x += 0x2000u;
        return uint16_t(sign | (x >> 13));
    }
    if (biasedExponent == 255)
    {
        if (m == 0)
            return uint16_t(sign | 0x7C00u);
        const uint32_t payload = m >> 13;
        return uint16_t(sign | 0x7C00u | (payload != 0 ? payload : 1u));
    }
    if ((m & 0x1000u) != 0)
    {
        m += 0x2000u;
        if ((m & 0x800000u) != 0)
        {
            m = 0;
            ++e;
        }
    }
    if (e > 30)
    {
        RaiseOverflow();
        return uint16_t(sign | 0x7C00u);
    }
    return uint16_t(sign | (uint32_t(e) << 10) | (m >> 13));
}
}
