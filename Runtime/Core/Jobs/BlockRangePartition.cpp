/*
 * Fills blocks across Add calls, so a new run first uses the space the previous one left. With a
 * capacity of 10, runs of 6 and 7 items give block 0 the ranges {0, 6} and {0, 4}, and block 1 the
 * range {4, 3}. Blocks refer to ranges by index, so pass the same vectors to each Add.
 */
#include "Runtime/Core/Jobs/BlockRangePartition.h"

#include <algorithm>

BlockRangePartition::AddResult BlockRangePartition::Add(int64_t itemCount, std::vector<Range>& ranges, std::vector<int32_t>& owners)
{
    AddResult result { static_cast<int64_t>(ranges.size()), 0 };
    // With a capacity of 0 each length would be 0 and the loop would not end.
    int64_t capacity = std::max<int64_t>(m_BlockCapacity, 1);
    for (int64_t done = 0; done < itemCount;)
    {
        if (m_ItemsInBlock < 0 || m_ItemsInBlock >= capacity)
        {
            m_Blocks.push_back({ static_cast<int64_t>(ranges.size()), 0 });
            ++m_CurrentBlock;
            m_ItemsInBlock = 0;
        }
        int64_t length = std::min(capacity - m_ItemsInBlock, itemCount - done);
        ranges.push_back({ done, length });
        owners.push_back(m_AddCount);
        ++m_Blocks[m_CurrentBlock].rangeCount;
        m_ItemsInBlock += length;
        done += length;
        ++result.rangeCount;
    }
    // An empty run adds no range but still uses up a run number.
    ++m_AddCount;
    return result;
}

int64_t BlockRangePartition::RangeEnd(const Block* blocks, int64_t blockCount)
{
    for (int64_t i = blockCount - 1; i >= 0; --i)
        if (blocks[i].rangeCount > 0)
            return blocks[i].firstRange + blocks[i].rangeCount;
    return 0;
}

int64_t BlockRangePartition::TakeLastRange(Block* blocks, int64_t blockCount, int64_t lowestBlock)
{
    for (int64_t i = blockCount - 1; i > lowestBlock; --i)
    {
        if (blocks[i].rangeCount > 0)
        {
            // Only the count drops; the range stays in its array. A block with firstRange 2 and
            // rangeCount 3 gives index 4 and keeps two ranges.
            --blocks[i].rangeCount;
            return blocks[i].firstRange + blocks[i].rangeCount;
        }
    }
    return -1;
}
