#include "Runtime/Audio/SmoothingWeight.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// log2 from the exponent bits and a cubic on the mantissa.
float FastLog2(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof(bits));
    const float exponent = static_cast<float>(static_cast<int>((bits >> 23) & 0xFF) - 127);
    const uint32_t mantissaBits = (bits & 0x007FFFFFu) | 0x3F800000u;
    float mantissa;
    std::memcpy(&mantissa, &mantissaBits, sizeof(mantissa));
    const float m = mantissa - 1.0f;
    return exponent + m * (1.4379071f + m * (-0.6322882f + m * 0.19438113f));
}

// 2^x from the integer part and a quadratic on the fraction.
float FastExp2(float x)
{
    const float whole = std::floor(x);
    const float f = x - whole;
    const float fraction = 1.0f + f * (0.6822701f + f * 0.31772992f);
    return std::ldexp(fraction, static_cast<int>(whole));
}
}

float SmoothingWeight(float a, float n)
{
    if (n <= 0.0f)
        return 1.0f;
    float exponent = FastLog2(1.0f - a) / n;
    if (exponent < -127.0f)
        exponent = -127.0f;
    return 1.0f - FastExp2(exponent);
}
