#pragma once
#include <cfloat>
#include <cmath>
#include <emmintrin.h>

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

// The integer nearest to x (ties to even), by the vector unit's conversion; from 2^23 on every
// float is an integer already.
inline float NearestInteger(float x)
{
    return std::fabs(x) < 8388608.0f ? float(_mm_cvtss_si32(_mm_set_ss(x))) : x;
}

inline float FastCos(float angle)
{
    const float turns = angle * 0.15915494f;
    return QuarterTurnCosine(0.25f - std::fabs(turns - NearestInteger(turns)));
}

inline float FastSin(float angle)
{
    const float turns = angle * 0.15915494f - 0.25f;
    return QuarterTurnCosine(0.25f - std::fabs(turns - NearestInteger(turns)));
}

// The same forms in four lanes at once.
inline __m128 QuarterTurnCosine(__m128 c)
{
    const __m128 c2 = _mm_mul_ps(c, c);
    const __m128 inner = _mm_add_ps(_mm_sub_ps(_mm_set1_ps(6.2831855f), _mm_mul_ps(_mm_set1_ps(41.283184f), c2)),
                                    _mm_mul_ps(_mm_set1_ps(76.03546f), _mm_mul_ps(c2, c2)));
    return _mm_mul_ps(c, inner);
}

inline __m128 NearestInteger(__m128 x)
{
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
    const __m128 small = _mm_cmplt_ps(magnitude, _mm_set1_ps(8388608.0f));
    const __m128 rounded = _mm_cvtepi32_ps(_mm_cvtps_epi32(x));
    return _mm_or_ps(_mm_and_ps(small, rounded), _mm_andnot_ps(small, x));
}

inline __m128 FoldedQuarterTurn(__m128 turns)
{
    const __m128 fraction = _mm_sub_ps(turns, NearestInteger(turns));
    return _mm_sub_ps(_mm_set1_ps(0.25f), _mm_andnot_ps(_mm_set1_ps(-0.0f), fraction));
}

inline __m128 FastCos(__m128 angle)
{
    return QuarterTurnCosine(FoldedQuarterTurn(_mm_mul_ps(angle, _mm_set1_ps(0.15915494f))));
}

inline __m128 FastSin(__m128 angle)
{
    const __m128 turns = _mm_sub_ps(_mm_mul_ps(angle, _mm_set1_ps(0.15915494f)), _mm_set1_ps(0.25f));
    return QuarterTurnCosine(FoldedQuarterTurn(turns));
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

// The lanes of `magnitude` given the sign bits of `sign`; magnitude must be non-negative.
inline __m128 WithSignOf(__m128 magnitude, __m128 sign)
{
    return _mm_or_ps(magnitude, _mm_and_ps(sign, _mm_set1_ps(-0.0f)));
}

// `whenTrue` where mask is set, else `whenFalse`.
inline __m128 Select(__m128 mask, __m128 whenTrue, __m128 whenFalse)
{
    return _mm_or_ps(_mm_and_ps(mask, whenTrue), _mm_andnot_ps(mask, whenFalse));
}

// The arcsine and the two-argument arc tangent in four lanes, each lane as the scalar form.
inline __m128 FastAsin(__m128 s)
{
    const __m128 a = _mm_andnot_ps(_mm_set1_ps(-0.0f), s);
    const __m128 poly = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_set1_ps(-0.0472596f), a), a), _mm_mul_ps(_mm_set1_ps(0.202755f), a)),
                                   _mm_set1_ps(1.57046f));
    const __m128 r = _mm_add_ps(_mm_set1_ps(1.57046f), _mm_mul_ps(_mm_sqrt_ps(_mm_sub_ps(_mm_set1_ps(1.0f), a)), poly));
    return WithSignOf(_mm_andnot_ps(_mm_set1_ps(-0.0f), r), s);
}

inline __m128 FastAtan2(__m128 y, __m128 x)
{
    const __m128 ay = _mm_andnot_ps(_mm_set1_ps(-0.0f), y), ax = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
    const __m128 a = _mm_div_ps(_mm_min_ps(ay, ax), _mm_max_ps(_mm_max_ps(ay, ax), _mm_set1_ps(FLT_MIN)));
    __m128 r = _mm_mul_ps(a, _mm_sub_ps(_mm_set1_ps(0.97056276f), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.18951416f), a), a)));
    r = Select(_mm_cmpgt_ps(ay, ax), _mm_sub_ps(_mm_set1_ps(1.5707964f), r), r);
    r = Select(_mm_cmplt_ps(x, _mm_setzero_ps()), _mm_sub_ps(_mm_set1_ps(3.1415927f), r), r);
    return WithSignOf(_mm_andnot_ps(_mm_set1_ps(-0.0f), r), y);
}
}
