#pragma once
#if defined(__SSE2__)
#include <emmintrin.h>

// lanes[0] + lanes[1] + lanes[2] + lanes[3], added in that order, so a four-part sum made in one
// vector multiply rounds as the same sum written part by part does. Each lane comes down to lane 0
// in one integer shuffle, which, unlike a float shuffle, needs no copy of the lanes first.
inline float SumOfLanesInOrder(__m128 lanes)
{
    const __m128i bits = _mm_castps_si128(lanes);
    const auto lane = [](__m128i shuffled) { return _mm_cvtss_f32(_mm_castsi128_ps(shuffled)); };
    return _mm_cvtss_f32(lanes) + lane(_mm_shuffle_epi32(bits, 0x55)) + lane(_mm_shuffle_epi32(bits, 0xAA)) + lane(_mm_shuffle_epi32(bits, 0xFF));
}
#endif
