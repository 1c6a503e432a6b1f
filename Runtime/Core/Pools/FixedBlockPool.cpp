/*
 * Carves each bubble into equal blocks and threads them on a linked list whose links sit in the
 * free blocks' own first bytes. Allocate pops the head and adds a bubble when the list is empty;
 * Deallocate pushes to the head, so the block freed last is handed out first.
 */
#include "Runtime/Core/Pools/FixedBlockPool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
const uint32_t kMinimumPoolBlockSize = sizeof(void*);
const uint32_t kBubbleGranularity = 4096;

// Blocks need not be pointer-aligned (any block size from 8 up is allowed).
void* ReadLink(const void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

void WriteLink(void* block, void* next) { std::memcpy(block, &next, sizeof(next)); }
}

// With blockSize 24 and bubbleSize 5000 the bubble grows to 8192 bytes and holds 341 blocks, the
// last 8 bytes staying unused. The initialisers build on each other, so the members must stay
// declared in this order.
FixedBlockPool::FixedBlockPool(bool, const char*, uint32_t blockSize, uint32_t bubbleSize, MemoryLabel label, int alignment)
    : m_BlockSize(std::max(blockSize, kMinimumPoolBlockSize))
    , m_BubbleSize((bubbleSize + kBubbleGranularity - 1) / kBubbleGranularity * kBubbleGranularity)
    , m_BlocksPerBubble(m_BubbleSize / m_BlockSize)
    , m_Bubbles(label)
    , m_Alignment(alignment)
    , m_Label(label)
{
}

FixedBlockPool::~FixedBlockPool() { FreeAllBubbles(); }

void* FixedBlockPool::Allocate(uint32_t size)
{
    if (size > m_BlockSize)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "requested larger amount than block size! requested: %d, blocksize: %d",
                      static_cast<int>(size), static_cast<int>(m_BlockSize));
        ErrorString(message);
        return nullptr;
    }
    if (m_FreeHead == nullptr)
        AddBubble();
    void* block = m_FreeHead;
    if (block != nullptr)
    {
        m_FreeHead = ReadLink(block);
        ++m_BlocksInUse;
    }
    return block;
}

void FixedBlockPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    // Overwrites the start of the block's contents. The block must come from this pool and be
    // given back once, as nothing here checks either.
    WriteLink(block, m_FreeHead);
    m_FreeHead = block;
    --m_BlocksInUse;
}

void FixedBlockPool::AddBubble()
{
    // A block larger than a bubble yields no blocks, and the count minus one below would wrap
    // around.
    if (m_BlocksPerBubble == 0)
        return;
    uint8_t* bubble = static_cast<uint8_t*>(AllocateMemory(m_BubbleSize, m_Alignment, m_Label, kAllocateOptionMayFail, __FILE__, __LINE__));
    if (bubble == nullptr)
    {
        ErrorString("out of memory!");
        return;
    }
    m_Bubbles.push_back(bubble);
    for (uint32_t i = 0; i + 1 < m_BlocksPerBubble; ++i)
        WriteLink(bubble + i * m_BlockSize, bubble + (i + 1) * m_BlockSize);
    // The last block links to the old head, so blocks already free stay reachable when a bubble is
    // added early.
    WriteLink(bubble + (m_BlocksPerBubble - 1) * m_BlockSize, m_FreeHead);
    m_FreeHead = bubble;
}

void FixedBlockPool::FreeAllBubbles()
{
    for (void* bubble : m_Bubbles)
        FreeMemory(bubble, m_Label);
    m_Bubbles.clear_dealloc();
    // The old head pointed into memory just freed.
    m_FreeHead = nullptr;
    m_BlocksInUse = 0;
}
