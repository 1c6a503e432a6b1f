/*
 * Sets, copies and moves runs of bits in arrays of 32-bit words, where bit 0 is the lowest bit of
 * word 0. Ranges are not checked, so the arrays must cover them.
 */
#include "Runtime/Core/Utilities/BitUtilities.h"

namespace
{
inline bool GetBit(const uint32_t* words, uint32_t bit)
{
    return (words[bit / 32] >> (bit % 32)) & 1u;
}

inline void SetBit(uint32_t* words, uint32_t bit, bool value)
{
    const uint32_t mask = 1u << (bit % 32);
    words[bit / 32] = value ? (words[bit / 32] | mask) : (words[bit / 32] & ~mask);
}
}

void SetBitRange(uint32_t* words, uint32_t firstBit, uint32_t count, bool value)
{
    for (uint32_t i = 0; i < count; ++i)
        SetBit(words, firstBit + i, value);
}

void CopyBits(const uint32_t* source, uint32_t sourceBit, uint32_t count, uint32_t* destination, uint32_t destinationBit)
{
    uint32_t done = 0;
    // Whole words line up only if both positions share the same bit within a word, as 5 and 37 do.
    // With 64 bits, at most 31 go singly first, so a whole word remains.
    if (count >= 64 && sourceBit % 32 == destinationBit % 32)
    {
        // Single bits up to the word boundary, then whole words.
        for (; (sourceBit + done) % 32 != 0; ++done)
            SetBit(destination, destinationBit + done, GetBit(source, sourceBit + done));
        for (; count - done >= 32; done += 32)
            destination[(destinationBit + done) / 32] = source[(sourceBit + done) / 32];
    }
    for (; done < count; ++done)
        SetBit(destination, destinationBit + done, GetBit(source, sourceBit + done));
}

void MoveBitsWithin(uint32_t* words, uint32_t sourceBit, uint32_t count, uint32_t destinationBit)
{
    if (sourceBit >= destinationBit)
    {
        for (uint32_t i = 0; i < count; ++i)
            SetBit(words, destinationBit + i, GetBit(words, sourceBit + i));
        return;
    }
    // Moving up starts at the last bit, or an overlap would overwrite source bits not yet read: 3
    // bits from 0 to 1 write bits 3, 2, 1.
    for (uint32_t i = count; i-- > 0;)
        SetBit(words, destinationBit + i, GetBit(words, sourceBit + i));
}
