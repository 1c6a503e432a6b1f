/*
 * Three hashes that absorb whole words, then the leftover bytes, and finally scramble the result
 * so that late input reaches all bits. The two 32-bit ones share MixWholeWords and differ in where
 * the length enters and how the tail is mixed. Words are loaded in the machine's byte order, so
 * the values depend on it.
 */
#include "Runtime/Core/Hash/MurmurHash.h"

#include <cstring>

uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed)
{
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    const int r = 47;
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    uint64_t h = seed ^ (length * m);

    const size_t wholeWords = length / 8;
    for (size_t i = 0; i < wholeWords; ++i)
    {
        uint64_t k;
        // Copied rather than read through a cast pointer, because the input may start at an
        // unaligned address.
        std::memcpy(&k, data + i * 8, 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }

    const uint8_t* tail = data + wholeWords * 8;
    const size_t tailLength = length & 7;
    if (tailLength != 0)
    {
        // Byte i goes to bits 8 * i and up: a length of 11 leaves three bytes, which fill bits 0
        // to 23.
        for (size_t i = tailLength; i-- > 0;)
            h ^= uint64_t(tail[i]) << (8 * i);
        h *= m;
    }

    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

namespace
{
const uint32_t kMurmur2M = 0x5bd1e995u;

inline void MurmurMix(uint32_t& h, uint32_t k)
{
    k *= kMurmur2M;
    k ^= k >> 24;
    k *= kMurmur2M;
    h = h * kMurmur2M ^ k;
}

void MixWholeWords(uint32_t& h, const uint8_t* data, size_t wholeWords)
{
    for (size_t i = 0; i < wholeWords; ++i)
    {
        uint32_t k;
        std::memcpy(&k, data + i * 4, 4);
        MurmurMix(h, k);
    }
}
}

uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    uint32_t h = seed;

    const size_t wholeWords = length / 4;
    MixWholeWords(h, data, wholeWords);

    const uint8_t* tail = data + wholeWords * 4;
    uint32_t t = 0;
    switch (length & 3)
    {
        case 3: t ^= uint32_t(tail[2]) << 16; [[fallthrough]];
        case 2: t ^= uint32_t(tail[1]) << 8; [[fallthrough]];
        case 1: t ^= tail[0];
    }
    // Runs even without leftover bytes: t is then 0, but h is still multiplied, so skipping the
    // call would change the hash.
    MurmurMix(h, t);
    MurmurMix(h, static_cast<uint32_t>(length));

    h ^= h >> 13;
    h *= kMurmur2M;
    h ^= h >> 15;
    return h;
}

uint32_t MurmurHash2(const void* bytes, size_t length, uint32_t seed)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    uint32_t h = seed ^ static_cast<uint32_t>(length);

    const size_t wholeWords = length / 4;
    MixWholeWords(h, data, wholeWords);

    const uint8_t* tail = data + wholeWords * 4;
    switch (length & 3)
    {
        case 3: h ^= uint32_t(tail[2]) << 16; [[fallthrough]];
        case 2: h ^= uint32_t(tail[1]) << 8; [[fallthrough]];
        // Reached with one to three bytes left. A length divisible by 4 skips this multiplication,
        // unlike in MurmurHash2A.
        case 1:
            h ^= tail[0];
            h *= kMurmur2M;
    }

    h ^= h >> 13;
    h *= kMurmur2M;
    h ^= h >> 15;
    return h;
}
