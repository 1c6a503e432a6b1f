#pragma once
#include <cstdint>

// Bit arrays held in 32-bit words: bit i is in word i / 32 at position i % 32.
inline uint32_t BitsToWords(uint32_t bitCount)
{
    return (bitCount + 31) / 32;
}

void SetBitRange(uint32_t* words, uint32_t firstBit, uint32_t count, bool value);
// Copies bits in increasing order.
void CopyBits(const uint32_t* source, uint32_t sourceBit, uint32_t count, uint32_t* destination, uint32_t destinationBit);
// A copy inside one array that is safe when the ranges overlap.
void MoveBitsWithin(uint32_t* words, uint32_t sourceBit, uint32_t count, uint32_t destinationBit);
