/*
 * Checks how runs of items are packed into blocks of fixed capacity, cutting a run wherever a
 * block fills up. Each Add appends ranges and their owners to the caller's arrays, while the
 * partition keeps blocks that refer to those ranges by index. The second test then takes ranges
 * back from the end, which shrinks the blocks in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Jobs/BlockRangePartition.h"

namespace
{
// Blocks of 10 items: runs of 7, 0, 15 and 3 items.
TEST(BlockRangePartition, CutsRunsSoNoBlockExceedsItsCapacity)
{
    BlockRangePartition partition(10);
    std::vector<BlockRangePartition::Range> ranges;
    std::vector<int32_t> owners;

    BlockRangePartition::AddResult first = partition.Add(7, ranges, owners);
    EXPECT_EQ(first.firstRange, 0);
    EXPECT_EQ(first.rangeCount, 1);
    // An empty run produces no range but still uses up an add number, so owner 1 never appears
    // below.
    BlockRangePartition::AddResult empty = partition.Add(0, ranges, owners);
    EXPECT_EQ(empty.rangeCount, 0);
    BlockRangePartition::AddResult big = partition.Add(15, ranges, owners);
    EXPECT_EQ(big.firstRange, 1);
    EXPECT_EQ(big.rangeCount, 3);
    partition.Add(3, ranges, owners);
    EXPECT_EQ(partition.GetAddCount(), 4);

    // Starts count from the beginning of each run. The run of 15 gives 3 items to fill block 0
    // after the 7, then 10 for block 1 and 2 for block 2, where the last run of 3 joins them.
    const int64_t expectedRanges[5][2] = { { 0, 7 }, { 0, 3 }, { 3, 10 }, { 13, 2 }, { 0, 3 } };
    const int32_t expectedOwners[5] = { 0, 2, 2, 2, 3 };
    ASSERT_EQ(ranges.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(ranges[i].start, expectedRanges[i][0]) << i;
        EXPECT_EQ(ranges[i].length, expectedRanges[i][1]) << i;
        EXPECT_EQ(owners[i], expectedOwners[i]) << i;
    }
    const std::vector<BlockRangePartition::Block>& blocks = partition.GetBlocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].firstRange, 0);
    EXPECT_EQ(blocks[0].rangeCount, 2);
    EXPECT_EQ(blocks[1].firstRange, 2);
    EXPECT_EQ(blocks[1].rangeCount, 1);
    EXPECT_EQ(blocks[2].firstRange, 3);
    EXPECT_EQ(blocks[2].rangeCount, 2);
}

TEST(BlockRangePartition, TakesRangesFromTheHighestNonEmptyBlock)
{
    BlockRangePartition partition(4);
    std::vector<BlockRangePartition::Range> ranges;
    std::vector<int32_t> owners;
    // Ten items in blocks of 4 are cut into 4, 4 and 2, one range per block.
    partition.Add(10, ranges, owners); // blocks: {0,1}, {1,1}, {2,1}
    std::vector<BlockRangePartition::Block>& blocks = partition.GetBlocks();
    int64_t n = static_cast<int64_t>(blocks.size());
    EXPECT_EQ(BlockRangePartition::RangeEnd(blocks.data(), n), 3);
    EXPECT_EQ(BlockRangePartition::TakeLastRange(blocks.data(), n, 0), 2);
    EXPECT_EQ(BlockRangePartition::RangeEnd(blocks.data(), n), 2);
    EXPECT_EQ(BlockRangePartition::TakeLastRange(blocks.data(), n, 0), 1);
    EXPECT_EQ(BlockRangePartition::TakeLastRange(blocks.data(), n, 0), -1); // block 0 is the lowest
    // The refused call took nothing, so block 0 still holds range 0 and the end stays at 1.
    EXPECT_EQ(BlockRangePartition::RangeEnd(blocks.data(), n), 1);
}
}
