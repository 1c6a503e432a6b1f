/*
 * Serves each request through a chain of fallbacks: the front pool of one of two lists, then the
 * other pools of that list, then a new pool, and finally a block of its own from LowLevel. A free
 * goes by address instead, first looking for a pool that covers it and then for a large-allocation
 * record. The private helpers take no lock themselves, so the public methods take it before
 * calling them.
 */
#pragma once
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/TlsfHeap.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

// A pool allocator: blocks are carved out of large pools, each run by a TLSF heap, and requests
// too big for a pool go straight to the platform heap. A pool that loses its last block stays for
// reuse while few others are empty (work that frees everything and starts again, like a parse or
// a load, would otherwise fault in fresh pages every time); past that it goes back to the heap.
template<class LowLevel = LowLevelAllocator>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool useLocking, const char* name)
        : BaseAllocator(name), m_SplitSize(splitSize), m_UseLocking(useLocking), m_PoolSize(poolSize)
    {
    }

    ~DynamicHeapAllocator() override
    {
        // Locks whatever m_UseLocking says. The lock is released when the body ends, before the
        // mutex member is destroyed.
        Lock lock(*this, true);
        ReleasePools(m_SmallPools);
        ReleasePools(m_LargePools);
    }

    void* Allocate(size_t size, int alignment) override
    {
        Lock lock(*this, m_UseLocking);
        size_t rounded;
        if (!RoundRequest(size, alignment, &rounded))
        {
            PostLogMessage("Size overflow in allocator.", 0, __FILE__, __LINE__, kLogModeFatalError);
            return nullptr;
        }
        // Binds to the list head itself, so the pool helpers can relink it. The rounded size picks
        // the list, while the large path below works from the size as requested.
        Pool*& list = rounded < m_SplitSize ? m_SmallPools : m_LargePools;
        void* result = AllocateFromPools(list, size, rounded, alignment);
        if (result == nullptr)
            result = AllocateLarge(size, alignment);
        // Counted here for both routes; FreeFromPool and FreeLarge each count down on their own.
        if (result != nullptr)
            ++m_NumAllocations;
        return result;
    }

    void Deallocate(void* pointer) override { TryDeallocate(pointer); }

    bool TryDeallocate(void* pointer) override
    {
        // Null counts as handled, so a caller trying several allocators stops here.
        if (pointer == nullptr)
            return true;
        Lock lock(*this, m_UseLocking);
        if (Pool* pool = FindPool(pointer))
        {
            FreeFromPool(pool, pointer);
            return true;
        }
        return FreeLarge(pointer);
    }

    void* Reallocate(void* pointer, size_t size, int alignment) override
    {
        if (pointer == nullptr)
            return Allocate(size, alignment);
        if (size == 0)
        {
            Deallocate(pointer);
            return nullptr;
        }
        // Allocate and TryDeallocate below take the lock again on the same thread, so with locking
        // on the mutex has to permit nested locking.
        Lock lock(*this, m_UseLocking);
        if (Pool* pool = FindPool(pointer))
        {
            // Read before the resize, because afterwards the old block may no longer have this
            // size. A resize leaves the block counts alone, since one live block stays one live
            // block.
            size_t oldBlock = TlsfHeap::BlockSize(pointer);
            if (void* resized = pool->heap->ReallocateAligned(pointer, alignment, AlignSize(size, alignment)))
            {
                AddUsed(TlsfHeap::BlockSize(resized));
                RemoveUsed(oldBlock);
                return resized;
            }
        }
        void* moved = Allocate(size, alignment);
        if (moved == nullptr)
            return nullptr;
        // The old block is freed only after the copy, and a failed Allocate returns before this
        // point, leaving the caller's block intact. The smaller size bounds the copy for both
        // growing and shrinking.
        std::memcpy(moved, pointer, std::min(size, GetPtrSizeLocked(pointer)));
        TryDeallocate(pointer);
        return moved;
    }

    bool Contains(const void* pointer) override
    {
        Lock lock(*this, m_UseLocking || !CurrentThread::IsMainThread());
        return FindPool(pointer) != nullptr || FindLarge(pointer) != nullptr;
    }

    size_t GetPtrSize(const void* pointer) override
    {
        Lock lock(*this, m_UseLocking);
        return GetPtrSizeLocked(pointer);
    }

    bool CheckIntegrity() override
    {
        Lock lock(*this, m_UseLocking);
        // Kept empty pools are checked too; large allocations are not, as they have no heap.
        for (Pool* list : { m_SmallPools, m_LargePools })
            for (Pool* pool = list; pool != nullptr; pool = pool->next)
            {
                pool->heap->Check();
                pool->heap->Walk([](void*, size_t, bool, void*) {}, nullptr);
            }
        return true;
    }

private:
    // The bookkeeping record of one pool, allocated apart from the memory it describes. The size
    // is kept per pool because CreatePool may settle for less than m_PoolSize, and it must fit in
    // 32 bits.
    struct Pool
    {
        Pool* previous;
        Pool* next;
        TlsfHeap* heap;
        char* memory;
        uint32_t size;
        uint32_t liveBlocks;
    };

    // One block taken directly from LowLevel. raw and rawSize are what must be given back; user is
    // the address the caller holds and the key for finding the record.
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* raw;
        void* user;
        size_t rawSize;
        size_t requestedSize;
    };

    // A scoped lock that can be switched off: a null mutex makes both constructor and destructor
    // do nothing.
    class Lock
    {
    public:
        Lock(DynamicHeapAllocator& owner, bool enabled) : m_Mutex(enabled ? &owner.m_Mutex : nullptr)
        {
            if (m_Mutex)
                m_Mutex->Lock();
        }
        ~Lock()
        {
            if (m_Mutex)
                m_Mutex->Unlock();
        }

    private:
        Mutex* m_Mutex;
    };

    static constexpr int kLargeAllocationAttempts = 5;
    static constexpr int kKeptEmptyPools = 4;

    // Size rounded to the alignment and then to the heap's second-level granularity.
    static bool RoundRequest(size_t size, size_t alignment, size_t* rounded)
    {
        size_t aligned;
        // Without the check, a size near the top of the range would wrap round to a tiny request.
        if (__builtin_add_overflow(size, alignment - 1, &aligned))
            return false;
        aligned &= ~(alignment - 1);
        // Each power-of-two range is split into 32 steps. For size 5000 and alignment 16, aligned
        // is 5008, the range starts at 4096, the step is 4096 / 32 = 128, and the result is 5120.
        // Values up to 32 are skipped, since below 32 the shift count would go negative.
        if (aligned > 32)
        {
            size_t granularity = size_t(1) << (63 - __builtin_clzll(aligned) - 5);
            if (__builtin_add_overflow(aligned, granularity - 1, &aligned))
                return false;
            aligned &= ~(granularity - 1);
        }
        *rounded = aligned;
        return true;
    }

    void* AllocateFromPools(Pool*& list, size_t size, size_t rounded, int alignment)
    {
        // The front pool is the one most recently created or found by the search below, so it is
        // tried before any walk.
        if (size < m_PoolSize && list != nullptr)
            if (void* result = AllocateFromPool(list, rounded, alignment))
                return result;
        // From a quarter of the pool size up, only the front pool is tried. With pools of 1024
        // bytes, a request for 300 then goes to AllocateLarge, while one for 200 searches on.
        if (size >= m_PoolSize / 4)
            return nullptr;
        Pool* tail = list;
        while (tail != nullptr && tail->next != nullptr)
            tail = tail->next;
        // Runs from the tail, so the pools that went longest without being moved to the front are
        // tried first. Relinking inside the loop is harmless because the method returns straight
        // after it.
        for (Pool* pool = tail; pool != nullptr; pool = pool->previous)
            if (void* result = AllocateFromPool(pool, rounded, alignment))
            {
                MoveToFront(list, pool);
                return result;
            }
        if (size * 2 >= m_PoolSize)
            return nullptr;
        Pool* pool = CreatePool(size);
        if (pool == nullptr)
            return nullptr;
        PushFront(list, pool);
        return AllocateFromPool(pool, rounded, alignment);
    }

    void* AllocateFromPool(Pool* pool, size_t rounded, int alignment)
    {
        void* result = pool->heap->AllocateAligned(alignment, rounded);
        if (result == nullptr)
            return nullptr;
        // The first block turns an empty pool into a used one, which keeps m_EmptyPools equal to
        // the number of pools without live blocks.
        if (pool->liveBlocks++ == 0)
            --m_EmptyPools;
        AddUsed(TlsfHeap::BlockSize(result));
        return result;
    }

    // A pool of the configured size, or smaller halves of it while they stay above twice the request.
    Pool* CreatePool(size_t size)
    {
        size_t poolSize = m_PoolSize;
        char* memory = static_cast<char*>(LowLevel::Malloc(poolSize));
        // With a pool size of 1024 and a request of 100, failures lead to tries at 512 and 256;
        // 128 is not tried because it is not above 200.
        while (memory == nullptr && poolSize / 2 > size * 2)
        {
            poolSize /= 2;
            memory = static_cast<char*>(LowLevel::Malloc(poolSize));
        }
        if (memory == nullptr)
            return nullptr;
        Pool* pool = static_cast<Pool*>(LowLevel::Malloc(sizeof(Pool)));
        TlsfHeap* heap = pool ? TlsfHeap::Create(memory, poolSize) : nullptr;
        if (heap == nullptr)
        {
            LowLevel::Free(pool, sizeof(Pool));
            LowLevel::Free(memory, poolSize);
            return nullptr;
        }
        *pool = Pool { nullptr, nullptr, heap, memory, static_cast<uint32_t>(poolSize), 0 };
        m_ReservedBytes += poolSize;
        // A new pool starts out as empty, and AllocateFromPool takes it off the count with its
        // first block. Should that allocation fail, the pool stays listed and correctly counted.
        ++m_EmptyPools;
        return pool;
    }

    void* AllocateLarge(size_t size, int alignment)
    {
        size_t rawSize;
        if (!AllocationHeader::RawSize(size, alignment, &rawSize))
            return nullptr;
        void* raw = LowLevel::Malloc(rawSize);
        // The call above is the first of five tries; the loop adds up to four, each after a longer
        // sleep (0.05, 0.1, 0.15, 0.2).
        for (int attempt = 1; raw == nullptr && attempt < kLargeAllocationAttempts; ++attempt)
        {
            PrintConsole("DynamicHeapAllocator allocation probe %d failed - Could not get memory for large allocation %llu.\n", attempt, static_cast<unsigned long long>(size));
            Thread::Sleep(attempt * 0.05);
            raw = LowLevel::Malloc(rawSize);
        }
        // Without a record FreeLarge could never find the block, so failing to get one gives up
        // the whole allocation.
        LargeAllocation* record = raw ? static_cast<LargeAllocation*>(LowLevel::Malloc(sizeof(LargeAllocation))) : nullptr;
        if (record == nullptr)
        {
            LowLevel::Free(raw, rawSize);
            PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation %llu!\n", static_cast<unsigned long long>(size));
            return nullptr;
        }
        void* user = AllocationHeader::Write(raw, size, alignment);
        *record = LargeAllocation { m_LargeAllocations, raw, user, rawSize, size };
        m_LargeAllocations = record;
        // A 1000-byte request with a raw size of 1032 adds 1000 to reserved and 32 to bookkeeping.
        // FreeLarge must subtract exactly the same split.
        m_ReservedBytes += size;
        m_BookkeepingBytes += rawSize - size;
        AddUsed(size);
        return user;
    }

    void FreeFromPool(Pool* pool, void* pointer)
    {
        // The size has to be read while the block is still live, before the heap takes it back.
        RemoveUsed(TlsfHeap::BlockSize(pointer));
        --m_NumAllocations;
        pool->heap->Free(pointer);
        if (--pool->liveBlocks != 0)
            return;
        // This pool is not in the count yet. With three others empty it becomes the fourth and is
        // kept; with four it is released.
        if (m_EmptyPools < kKeptEmptyPools)
        {
            ++m_EmptyPools;
            return;
        }
        // A pool does not know its list, so membership is searched for; Unlink needs the right
        // head in case the pool is first.
        Unlink(FindIn(m_SmallPools, pool) ? m_SmallPools : m_LargePools, pool);
        m_ReservedBytes -= pool->size;
        LowLevel::Free(pool->memory, pool->size);
        LowLevel::Free(pool, sizeof(Pool));
    }

    bool FreeLarge(void* pointer)
    {
        // Walks the links rather than the records, so removing the first record needs no special
        // case.
        for (LargeAllocation** link = &m_LargeAllocations; *link != nullptr; link = &(*link)->next)
        {
            LargeAllocation* record = *link;
            if (record->user != pointer)
                continue;
            *link = record->next;
            RemoveUsed(record->requestedSize);
            m_BookkeepingBytes -= record->rawSize - record->requestedSize;
            m_ReservedBytes -= record->requestedSize;
            --m_NumAllocations;
            LowLevel::Free(record->raw, record->rawSize);
            LowLevel::Free(record, sizeof(LargeAllocation));
            return true;
        }
        return false;
    }

    // Pool blocks report the heap's block size, which may exceed the request. Any other pointer is
    // assumed to carry an AllocationHeader, so it must be a live large allocation of this
    // allocator.
    size_t GetPtrSizeLocked(const void* pointer)
    {
        if (FindPool(pointer) != nullptr)
            return TlsfHeap::BlockSize(pointer);
        return AllocationHeader::GetSize(pointer);
    }

    // The pool holding a live block at pointer: a kept empty pool owns no block.
    Pool* FindPool(const void* pointer) const
    {
        // Pool ranges do not overlap, so the first range that covers the address settles the
        // answer.
        for (Pool* list : { m_SmallPools, m_LargePools })
            for (Pool* pool = list; pool != nullptr; pool = pool->next)
                if (pointer >= pool->memory && pointer < pool->memory + pool->size)
                    return pool->liveBlocks != 0 ? pool : nullptr;
        return nullptr;
    }

    static bool FindIn(Pool* list, Pool* wanted)
    {
        for (Pool* pool = list; pool != nullptr; pool = pool->next)
            if (pool == wanted)
                return true;
        return false;
    }

    LargeAllocation* FindLarge(const void* pointer) const
    {
        for (LargeAllocation* record = m_LargeAllocations; record != nullptr; record = record->next)
            if (record->user == pointer)
                return record;
        return nullptr;
    }

    static void PushFront(Pool*& list, Pool* pool)
    {
        pool->previous = nullptr;
        pool->next = list;
        if (list != nullptr)
            list->previous = pool;
        list = pool;
    }

    static void Unlink(Pool*& list, Pool* pool)
    {
        if (pool->previous != nullptr)
            pool->previous->next = pool->next;
        else
            list = pool->next;
        if (pool->next != nullptr)
            pool->next->previous = pool->previous;
    }

    static void MoveToFront(Pool*& list, Pool* pool)
    {
        // Also right for a pool already in front: Unlink moves the head to the next pool and
        // PushFront puts this one back.
        Unlink(list, pool);
        PushFront(list, pool);
    }

    // Live blocks are not looked at, so pointers into these pools are dead afterwards.
    void ReleasePools(Pool*& list)
    {
        while (Pool* pool = list)
        {
            list = pool->next;
            LowLevel::Free(pool->memory, pool->size);
            LowLevel::Free(pool, sizeof(Pool));
        }
    }

    size_t m_SplitSize;
    Pool* m_SmallPools = nullptr;
    Pool* m_LargePools = nullptr;
    Mutex m_Mutex;
    // When false, callers must serialise allocating and freeing themselves.
    bool m_UseLocking;
    size_t m_PoolSize;
    // Pools without live blocks, counted over both lists together.
    int m_EmptyPools = 0;
    LargeAllocation* m_LargeAllocations = nullptr;
};
