#pragma once
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How many ids past its last one a sheet keeps readable, so a scan can compare a whole block of
// sixteen at once and mask off what lies past the range.
constexpr int32_t kPropertyIdScanSlack = 16;

// The first index in [begin, end) whose id equals `id`, or -1. `readable` is how many ids from
// `ids` may be loaded (ids past `end` are read but never matched). Property ranges are short, so
// comparing sixteen ids per branch keeps up with a hashed lookup.
inline int32_t FindPropertyId(const int32_t* ids, int32_t begin, int32_t end, int32_t readable, int32_t id)
{
    int32_t i = begin;
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi32(id);
    for (; i < end && i + 16 <= readable; i += 16)
    {
        const __m128i* blocks = reinterpret_cast<const __m128i*>(ids + i);
        __m128i low = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_loadu_si128(blocks), key),
                                      _mm_cmpeq_epi32(_mm_loadu_si128(blocks + 1), key));
        __m128i high = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_loadu_si128(blocks + 2), key),
                                       _mm_cmpeq_epi32(_mm_loadu_si128(blocks + 3), key));
        uint32_t mask = uint32_t(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        if (end - i < 16)
            mask &= (1u << (end - i)) - 1;
        if (mask != 0)
            return i + __builtin_ctz(mask);
    }
#endif
    for (; i < end; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}
