#pragma once
#include <cstdint>
#include <vector>

// Cuts several runs of items into ranges grouped in blocks of at most a fixed number of items, so
// that each block is one job's share (culling: one block per job). Ranges of one run may spread
// over several blocks; each range remembers which Add call (run) it came from.
class BlockRangePartition
{
public:
    struct Range
    {
        int64_t start; // within its run
        int64_t length;
    };
    struct Block
    {
        int64_t firstRange;
        int64_t rangeCount;
    };
    struct AddResult
    {
        int64_t firstRange;
        int64_t rangeCount;
    };

    explicit BlockRangePartition(int64_t blockCapacity) : m_BlockCapacity(blockCapacity) {}

    // Appends the ranges of a run of itemCount items to `ranges` and their run number to `owners`.
    AddResult Add(int64_t itemCount, std::vector<Range>& ranges, std::vector<int32_t>& owners);

    const std::vector<Block>& GetBlocks() const { return m_Blocks; }
    std::vector<Block>& GetBlocks() { return m_Blocks; }
    int32_t GetAddCount() const { return m_AddCount; }

    // The index after the last range of the last non-empty block (0 when all are empty).
    static int64_t RangeEnd(const Block* blocks, int64_t blockCount);
    // Removes the last range of the highest non-empty block above lowestBlock; its index, or -1.
    static int64_t TakeLastRange(Block* blocks, int64_t blockCount, int64_t lowestBlock);

private:
    int64_t m_CurrentBlock = -1;
    int64_t m_ItemsInBlock = -1; // -1 counts as full: the first Add opens block 0
    int32_t m_AddCount = 0;
    std::vector<Block> m_Blocks;
    int64_t m_BlockCapacity;
};
