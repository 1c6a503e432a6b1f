/*
 * Presents separate memory blocks as one readable file. DirectRead walks the blocks that a range
 * touches and gets each one's valid bytes from LockCacheBlock, which is where the length limit is
 * applied.
 */
#include "Runtime/Core/Files/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <cstring>

// The length is cut to what the blocks can hold: 3 blocks of 100 bytes and a length of 500 give
// 300. m_Blocks must stay declared before m_Length, whose initialiser reads its size after the
// move.
MemoryCacherReadBlocks::MemoryCacherReadBlocks(std::vector<uint8_t*> blocks, uint64_t length, uint64_t blockSize)
    : m_Blocks(std::move(blocks))
    , m_Length(std::min<uint64_t>(length, m_Blocks.size() * blockSize))
    , m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    const uint64_t start = uint64_t(block) * m_BlockSize;
    if (block < 0 || size_t(block) >= m_Blocks.size() || start >= m_Length)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[size_t(block)];
    *end = *begin + std::min(m_BlockSize, m_Length - start);
}

void MemoryCacherReadBlocks::DirectRead(void* destination, uint64_t position, uint64_t size)
{
    // With position 0 and size 0, end - 1 below would wrap around.
    if (size == 0)
        return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint64_t end = position + size;
    for (uint64_t block = position / m_BlockSize; block <= (end - 1) / m_BlockSize; ++block)
    {
        uint8_t* begin;
        uint8_t* blockEnd;
        LockCacheBlock(int32_t(block), &begin, &blockEnd);
        const uint64_t blockStart = block * m_BlockSize;
        const uint64_t from = std::max(position, blockStart);
        // A block past the end comes back as two null pointers, so to is at most blockStart and
        // nothing is copied.
        const uint64_t to = std::min(end, blockStart + uint64_t(blockEnd - begin));
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        UnlockCacheBlock(int32_t(block));
    }
}
