/*
 * Checks setting, copying and moving ranges of bits packed into 32-bit words. The copy and move
 * tests unpack the words into one bool per bit and compare those, so the expected result does not
 * rely on the word arithmetic under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Utilities/BitUtilities.h"

namespace
{
std::vector<bool> Bits(const std::vector<uint32_t>& words, uint32_t count)
{
    std::vector<bool> bits(count);
    // Bit 0 is the lowest bit of word 0; bit 37 is bit 5 of word 1.
    for (uint32_t i = 0; i < count; ++i)
        bits[i] = (words[i / 32] >> (i % 32)) & 1u;
    return bits;
}

std::vector<uint32_t> WordPattern(size_t words)
{
    std::vector<uint32_t> result(words);
    for (size_t i = 0; i < words; ++i)
        result[i] = uint32_t(0x9E3779B9u * (i + 1));
    return result;
}
}

TEST(BitUtilities, SetBitRangeAcrossWords)
{
    EXPECT_EQ(BitsToWords(0), 0u);
    EXPECT_EQ(BitsToWords(33), 2u);
    std::vector<uint32_t> words(3, 0);
    // Bits 30 to 65 cover the top two of word 0, the whole of word 1 and the low two of word 2.
    SetBitRange(words.data(), 30, 36, true);
    EXPECT_EQ(words[0], 0xC0000000u);
    EXPECT_EQ(words[1], 0xFFFFFFFFu);
    EXPECT_EQ(words[2], 0x3u);
    // Clears bits 31 and 32, one on each side of a word boundary.
    SetBitRange(words.data(), 31, 2, false);
    EXPECT_EQ(words[0], 0x40000000u);
    EXPECT_EQ(words[1], 0xFFFFFFFEu);
}

TEST(BitUtilities, CopyBitsMatchesBitByBitCopyForAlignedAndUnalignedRanges)
{
    const std::vector<uint32_t> source = WordPattern(8);
    // In the first three cases both offsets agree modulo 32, as 5 and 37 do; 7 to 1 needs a shift.
    const struct { uint32_t from, count, to; } kCases[] = { { 5, 150, 37 }, { 3, 70, 67 }, { 0, 64, 0 }, { 7, 10, 1 } };
    for (const auto& c : kCases)
    {
        std::vector<uint32_t> destination(8, 0);
        CopyBits(source.data(), c.from, c.count, destination.data(), c.to);
        const std::vector<bool> in = Bits(source, 256);
        const std::vector<bool> out = Bits(destination, 256);
        for (uint32_t i = 0; i < 256; ++i)
        {
            const bool inside = i >= c.to && i < c.to + c.count;
            EXPECT_EQ(out[i], inside ? in[c.from + i - c.to] : false) << i;
        }
    }
}

TEST(BitUtilities, MoveBitsWithinHandlesOverlapBothWays)
{
    // The ranges share 50 bits. Moving up would overwrite unread source bits if copied from the
    // low end, and moving down if copied from the high end.
    for (const auto& [from, to] : { std::pair { 10u, 20u }, { 20u, 10u } })
    {
        std::vector<uint32_t> words = WordPattern(4);
        const std::vector<bool> before = Bits(words, 128);
        MoveBitsWithin(words.data(), from, 60, to);
        const std::vector<bool> after = Bits(words, 128);
        for (uint32_t i = 0; i < 60; ++i)
            EXPECT_EQ(after[to + i], before[from + i]) << from << "->" << to << " bit " << i;
    }
}
