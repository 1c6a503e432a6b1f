#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

// Hands out blocks of one size from large bubbles through an intrusive free list, for records
// created and destroyed at a high rate. Not thread-safe: each pool has one owner that serialises
// access. Bubbles are only returned by FreeAllBubbles or destruction.
class FixedBlockPool
{
public:
    // The flag and the name are for diagnostics only. Blocks are at least 8 bytes (a free block
    // holds the next-free pointer); bubbles are rounded up to whole 4 KB pages.
    FixedBlockPool(bool flag, const char* name, uint32_t blockSize, uint32_t bubbleSize, MemoryLabel label, int alignment);
    ~FixedBlockPool();
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    // Null (logged) when size exceeds the block size or memory runs out. Blocks are not cleared.
    void* Allocate(uint32_t size);
    void* Allocate() { return Allocate(m_BlockSize); }
    void Deallocate(void* block);

    void AddBubble();
    // Blocks still in use become invalid.
    void FreeAllBubbles();

    uint32_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetBubbleSize() const { return m_BubbleSize; }
    uint32_t GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }
    // Blocks handed out and not yet given back.
    size_t GetBlocksInUse() const { return m_BlocksInUse; }

private:
    uint32_t m_BlockSize;
    uint32_t m_BubbleSize;
    uint32_t m_BlocksPerBubble;
    dynamic_array<void*> m_Bubbles; // on the pool's label
    void* m_FreeHead = nullptr;
    size_t m_BlocksInUse = 0;
    int m_Alignment;
    MemoryLabel m_Label;
};
