#pragma once
#include <atomic>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerRegistry.h"
#include "Runtime/Core/Threads/Mutex.h"

class AllocationRouter;

// Job-temporary memory shared by all threads: fixed-size blocks filled by atomic bumps and reused
// once every allocation in them is freed. Requests that find no room go to TempOverflow.
// Each allocation has a 16-byte header: the requested size, then a tag holding the block index,
// the overflow bit, the distance from the raw start and a liveness marker.
// Overflow blocks are rare (full blocks, big requests) and take the mutex.
class ThreadsafeLinearAllocator : public BaseAllocator
{
public:
    ThreadsafeLinearAllocator(int blockSize, int maxBlockCount, const char* name, AllocationRouter& router);
    ~ThreadsafeLinearAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* pointer, size_t size, int alignment) override;
    void Deallocate(void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetPtrSize(const void* pointer) override;
    size_t GetAllocatedMemorySize() const override;
    size_t GetReservedMemorySize() const override;
    void FrameMaintenance(bool cleanup) override;

    int GetBlockCount() const { return m_BlockCount.load(); }
    int GetCurrentBlockIndex() const { return m_CurrentBlock.load(); }
    int GetOverflowCount() const { return m_OverflowCount.load(); }

private:
    // A block's used bytes (low half) and live allocations (high half) share one word, so an
    // allocation claims its room and counts itself with one atomic add on the contended line
    // instead of two.
    struct Block
    {
        char* memory;
        std::atomic<uint64_t> usage;

        static constexpr uint64_t kOneReference = uint64_t(1) << 32;
        static int32_t UsedOf(uint64_t usage) { return static_cast<int32_t>(usage & 0xFFFFFFFFu); }
        static int32_t ReferencesOf(uint64_t usage) { return static_cast<int32_t>(usage >> 32); }
        int32_t References() const { return ReferencesOf(usage.load()); }
        // Starts the block over when nothing in it is alive; false when something is.
        bool ResetIfUnreferenced();
    };

    bool SelectBlock();
    void* AllocateOverflow(size_t size, int alignment);
    void* WriteHeader(char* raw, size_t size, int alignment, uint64_t blockBits);
    bool InAnyBlock(const void* pointer) const;

    Block* m_Blocks;
    std::atomic<int32_t> m_CurrentBlock { -1 };
    std::atomic<int32_t> m_BlockCount { 0 };
    std::atomic<int32_t> m_OverflowCount { 0 };
    int32_t m_BlockSize;
    int32_t m_MaxBlockCount;
    Mutex m_Mutex;
    // Overflow blocks carry a header in front, so the TempOverflow allocator knows them by another
    // address: they are recorded here to answer Contains for them.
    PointerRegistry m_OverflowBlocks;
    AllocationRouter& m_Router;
};
