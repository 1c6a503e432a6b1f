/*
 * Checks that MemoryBlockReader hands out bytes only from its current range, gives zeros for a
 * read that does not fit, and stays failed from then on. The tests share one 12-byte block and
 * capture the console, because a failure is reported there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// The byte at position p is p + 1, so a read of four bytes at position 4 must give 5, 6, 7, 8.
const std::vector<uint8_t> kBlock = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };

struct ReadCase
{
    const char* name;
    size_t rangeStart;
    size_t rangeLength;
    size_t position;
    size_t count;
    // In the range [4, 10), four bytes at 6 end at 10 and fit, while at 7 they end at 11 and do
    // not. In the last case position plus count wraps to 0, so a plain comparison of that sum with
    // the end would accept it.
    bool fits;
};

// Reads at an absolute position inside the range [4, 10) of the block.
const ReadCase kReadCases[] = {
    { "at the range's start", 4, 6, 4, 4, true },
    { "up to the range's end", 4, 6, 6, 4, true },
    { "one byte past the range's end", 4, 6, 7, 4, false },
    { "before the range's start", 4, 6, 3, 2, false },
    { "far past the block", 4, 6, SIZE_MAX - 1, 2, false },
};

TEST(MemoryBlockReader, ReadsInsideItsRangeOnlyAndYieldsZerosOutside)
{
    for (const ReadCase& c : kReadCases)
    {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        MemoryBlockReader reader(kBlock.data(), kBlock.size());
        reader.SetRange(c.rangeStart, c.rangeLength);
        // Prefilled with a value other than zero, so that zeros afterwards prove the reader wrote
        // them.
        std::vector<uint8_t> read(c.count, 0xEE);
        EXPECT_EQ(reader.ReadAt(read.data(), c.count, c.position), c.fits);
        EXPECT_EQ(reader.HasFailed(), !c.fits);
        // A position that does not fit may lie far outside the block, and no iterator may be
        // formed there.
        const auto from = kBlock.begin() + long(c.fits ? c.position : 0);
        EXPECT_EQ(read, c.fits ? std::vector<uint8_t>(from, from + long(c.count)) : std::vector<uint8_t>(c.count, 0));
    }
}

TEST(MemoryBlockReader, ACountThatWrapsThePositionDoesNotFit)
{
    ConsoleCapture console;
    MemoryBlockReader reader(kBlock.data(), kBlock.size());
    // 5 + SIZE_MAX wraps to 4, which would look as if it lay inside the block.
    EXPECT_FALSE(reader.CheckRange(5, SIZE_MAX));
    EXPECT_TRUE(reader.HasFailed());
}

TEST(MemoryBlockReader, AFailedReaderReportsOnceAndKeepsFailingInANewRange)
{
    ConsoleCapture console;
    MemoryBlockReader reader(kBlock.data(), kBlock.size(), "block.assets");
    uint8_t value = 0xEE;
    reader.SetRange(10, 2);
    // Only two bytes are left in the range [10, 12), so this read is the one that fails the
    // reader.
    EXPECT_FALSE(reader.ReadAt(&value, 4, 10));

    reader.SetRange(0, 12);
    EXPECT_FALSE(reader.Read(&value, 1)) << "a read that would fit before the failure";
    EXPECT_EQ(value, 0);
    // Even an empty range and a read of no bytes are refused once the reader has failed.
    EXPECT_FALSE(reader.CheckRange(0, 0));
    EXPECT_FALSE(reader.Read(&value, 0));
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    EXPECT_EQ(console.Texts().size(), 1u) << "the corruption is reported once";
}
}
