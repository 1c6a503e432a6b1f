/*
 * Hands out memory by moving a cursor through the tail block and links a new block when a request
 * does not fit. Only the tail is allocated from, so room left in earlier blocks stays unused until
 * Release frees the chain. The failure flag outlasts Release.
 */
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace kinemo::memory
{
namespace
{
constexpr size_t kBlockAlignment = 16;

uint8_t* AlignUp(uint8_t* address, size_t alignment)
{
    // Rounds up to a power of two: 0x1009 with alignment 8 becomes 0x1010.
    const uintptr_t value = reinterpret_cast<uintptr_t>(address);
    return reinterpret_cast<uint8_t*>((value + alignment - 1) & ~uintptr_t(alignment - 1));
}
}

bool ChainedAllocator::AppendBlock(size_t capacity)
{
    // The data area starts at the first 16-byte boundary after the header.
    const size_t headerSize = (sizeof(Block) + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    // Keeps headerSize + capacity from wrapping to a small allocation.
    if (capacity > SIZE_MAX - headerSize)
        return m_Failed = true, false;
    void* memory = AllocateMemory(headerSize + capacity, kBlockAlignment, kMemAnimation, kAllocateOptionMayFail, __FILE__, __LINE__);
    if (memory == nullptr)
        return m_Failed = true, false;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->data = static_cast<uint8_t*>(memory) + headerSize;
    block->capacity = capacity;
    if (m_Tail != nullptr)
        m_Tail->next = block;
    else
        m_Head = block;
    m_Tail = block;
    m_Cursor = block->data;
    return true;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    // The first block is made on demand, so m_Tail is set from here on.
    if (m_Tail == nullptr && !AppendBlock(m_BlockSize))
        return nullptr;
    if (size > SIZE_MAX - alignment)
        return m_Failed = true, nullptr;
    // The exact aligned fit is tested, so a reserved block takes allocations that fill it to the
    // byte; a new block leaves room for any alignment.
    uint8_t* result = AlignUp(m_Cursor, alignment);
    const uint8_t* end = m_Tail->data + m_Tail->capacity;
    // Aligning can carry result past end; testing that first keeps the negative difference from
    // turning into a huge size_t.
    if (result > end || size > size_t(end - result))
    {
        // With 4096-byte blocks, 5000 bytes at alignment 16 get a block of 5015.
        if (!AppendBlock(std::max(m_BlockSize, size + alignment - 1)))
            return nullptr;
        result = AlignUp(m_Cursor, alignment);
    }
    m_Cursor = result + size;
    return result;
}

bool ChainedAllocator::Reserve(size_t length)
{
    return length == 0 || AppendBlock(length);
}

void ChainedAllocator::Release()
{
    for (Block* block = m_Head; block != nullptr;)
    {
        // The link lives inside the block, so it is read before the block is freed.
        Block* next = block->next;
        FreeMemory(block, kMemAnimation);
        block = next;
    }
    m_Head = m_Tail = nullptr;
    m_Cursor = nullptr;
}

size_t ChainedAllocator::GetBlockCount() const
{
    size_t count = 0;
    for (const Block* block = m_Head; block != nullptr; block = block->next)
        ++count;
    return count;
}
}
