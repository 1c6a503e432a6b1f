#pragma once
#include <cfloat>
#include <cmath>

// The polynomial forms of the trigonometric functions the animation runtime evaluates every
// frame, in single precision. They are part of the results (clips, muscles and root motion are
// computed with them), so they are written exactly this way: sine and cosine within about 4e-4,
// arcsine within 1.1e-3 and arc tangent within 6e-3 radians of the exact values.
namespace kinemo::math
{
// cos(2πc) for a quarter turn c in [-0.25, 0.25], written as the sine of the complement.
inline float QuarterTurnCosine(float c)
{
    const float c2 = c * c;
    return c * (6.2831855f - 41.283184f * c2 + 76.03546f * c2 * c2);
}

inline float FastCos(float angle)
{
    const float turns = angle * 0.15915494f;
    return QuarterTurnCosine(0.25f - std::fabs(turns - std::nearbyint(turns)));
}

inline float FastSin(float angle)
{
    const float turns = angle * 0.15915494f - 0.25f;
    return QuarterTurnCosine(0.25f - std::fabs(turns - std::nearbyint(turns)));
}

// s in [-1, 1].
inline float FastAsin(float s)
{
    const float a = std::fabs(s);
    const float r = 1.57046f + std::sqrt(1.0f - a) * (-0.0472596f * a * a + 0.202755f * a - 1.57046f);
    return std::copysign(r, s);
}

inline float FastAtan2(float y, float x)
{
    constexpr float kHalfPi = 1.5707964f, kPi = 3.1415927f;
    const float ay = std::fabs(y), ax = std::fabs(x);
    const float a = std::fmin(ay, ax) / std::fmax(std::fmax(ay, ax), FLT_MIN);
    float r = a * (0.97056276f - 0.18951416f * a * a);
    if (ay > ax)
        r = kHalfPi - r;
    if (x < 0.0f)
        r = kPi - r;
    return std::copysign(r, y);
}
}
