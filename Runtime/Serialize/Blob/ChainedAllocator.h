#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

namespace kinemo::memory
{
// The arena of one asset's constant blob: memory is handed out by bumping a cursor through a
// chain of blocks and given back only all at once, when the arena is released or destroyed.
// Reserving the blob's stored size first puts the whole blob in one block.
class ChainedAllocator final : public Allocator
{
public:
    static constexpr size_t kDefaultBlockSize = 4096;

    explicit ChainedAllocator(size_t blockSize = kDefaultBlockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() override { Release(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // alignment is a power of two. Null only when the heap has no block to give.
    void* Allocate(size_t size, size_t alignment) override;
    // Records are never freed one by one.
    void Deallocate(void*) override {}

    // Appends a block of exactly length bytes and allocates from it next; 0 does nothing.
    // False when the heap has no such block.
    bool Reserve(size_t length);
    // Frees every block.
    void Release();

    // Whether an allocation or reservation found no memory since the last ClearFailure.
    bool HasFailed() const { return m_Failed; }
    void ClearFailure() { m_Failed = false; }

    size_t GetBlockCount() const;
    // The capacity of the block allocations come from now; 0 without blocks.
    size_t GetTailCapacity() const { return m_Tail != nullptr ? m_Tail->capacity : 0; }
    size_t GetBlockSize() const { return m_BlockSize; }

private:
    struct Block
    {
        Block* next;
        uint8_t* data;
        size_t capacity;
    };
    // Links a new block of capacity bytes after the tail and moves the cursor into it.
    bool AppendBlock(size_t capacity);

    Block* m_Head = nullptr;
    Block* m_Tail = nullptr;
    uint8_t* m_Cursor = nullptr;
    size_t m_BlockSize;
    bool m_Failed = false;
};
}
