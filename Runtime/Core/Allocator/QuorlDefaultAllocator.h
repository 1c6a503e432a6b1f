#pragma once
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/OwnerWord.h"
#include "Runtime/Core/Allocator/PointerRegistry.h"
#include "Runtime/Core/Allocator/StripedUsageCounters.h"
#include "Runtime/Core/Allocator/ThreadBlockCache.h"
#include "Runtime/Core/Logging/LogAssert.h"

// The general-purpose heap: platform blocks with a small header and an owner word in front (see
// OwnerWord.h), so that Contains is exact for any pointer. Nothing here takes a lock: the owner word,
// the registry of the few blocks that cannot carry one and the usage counters are safe on any
// thread, so allocation scales with the platform heap. Freed platform blocks are kept by the
// freeing thread for its next allocations of the same size class (see ThreadBlockCache.h).
// Final, so that the router's calls on a known default heap are direct and inline.
template<class LowLevel = LowLevelAllocator>
class QuorlDefaultAllocator final : public BaseAllocator
{
public:
    explicit QuorlDefaultAllocator(const char* name) : BaseAllocator(name), m_OwnerKey(OwnerWord::KeyOf(this)) {}

    static constexpr size_t kUsualAlignment = 16;
    // Platform bytes of a block at an alignment up to 16 beyond its size: the owner word's room,
    // the alignment slack and the header.
    static constexpr size_t kUsualOverhead = OwnerWord::kRoom + kUsualAlignment - 1 + AllocationHeader::kHeaderSize;

    // Allocate for alignments up to 16 and a size the caller has checked against overflow, as the
    // router calls it: a 16-aligned platform block gives the usual front (8 bytes of padding), so
    // nothing is worked out. Null only when no memory was left.
    __attribute__((always_inline)) void* AllocateUsual(size_t size)
    {
        const uint32_t sizeClass = BlockCache::ClassOf(size + kUsualOverhead);
        char* base = static_cast<char*>(BlockCache::Take(sizeClass));
        if (base == nullptr) [[unlikely]]
        {
            base = static_cast<char*>(LowLevel::Malloc(BlockCache::Capacity(sizeClass, size + kUsualOverhead)));
            if (base == nullptr)
                return nullptr;
        }
        char* raw = base + OwnerWord::kRoom;
        const bool aligned = (reinterpret_cast<uintptr_t>(base) & (kUsualAlignment - 1)) == 0;
        void* user = __builtin_expect(aligned, 1) ? AllocationHeader::WriteEightBytePadded(raw, size) : WriteUnusualFront(raw, size);
        if (Register(base, user, size))
            return user;
        BlockCache::Give(base, size + kUsualOverhead);
        return nullptr;
    }

    // The whole free of a usual block of ours on a thread that owns a usage stripe, inline. False,
    // with nothing done, for anything else (null, a block in the registry, another padding, a
    // foreign block, a thread without a stripe of its own): TryDeallocate answers those.
    __attribute__((always_inline)) bool TryDeallocateUsual(void* pointer)
    {
        uint64_t* slot = OwnerWord::LocateUsual(pointer);
        if (slot == nullptr)
            return false;
        const uint32_t stripe = StripedUsageCounters::OwnedStripe();
        const uint64_t word = OwnerWord::For(m_OwnerKey, pointer);
        if (stripe >= StripedUsageCounters::kOwnedStripeCount || OwnerWord::Peek(slot) != word || !OwnerWord::Retire(slot, word))
            return false;
        // Read only once the block is known to be ours: in front of a foreign pointer these bytes
        // may belong to a neighbouring block, freed or in another thread's use.
        const size_t size = AllocationHeader::GetSize(pointer);
        m_Usage.RemoveFromOwned(stripe, size);
        BlockCache::Give(slot, size + kUsualOverhead);
        return true;
    }

    // Always inline: the router calls the default heaps directly, so their allocation and free
    // become part of the engine's allocation entry points.
    __attribute__((always_inline)) void* Allocate(size_t size, int alignment) override
    {
        size_t rawSize;
        if (!BaseSize(size, alignment, &rawSize))
            return nullptr;
        char* base = static_cast<char*>(LowLevel::Malloc(rawSize));
        if (base == nullptr)
            return nullptr;
        void* user = AllocationHeader::Write(base + OwnerWord::kRoom, size, alignment);
        if (Register(base, user, size))
            return user;
        // An unregistered block could never be freed again: give it back and fail the request.
        BlockCache::Give(base, size + kUsualOverhead);
        return nullptr;
    }

    void Deallocate(void* pointer) override { TryDeallocate(pointer); }

    // The owner word answers ownership; blocks that are not ours are never handed to the platform heap.
    __attribute__((always_inline)) bool TryDeallocate(void* pointer) override
    {
        if (pointer == nullptr)
            return true;
        size_t size;
        char* base = Unregister(pointer, &size);
        if (base == nullptr)
            return false;
        BlockCache::Give(base, size + kUsualOverhead);
        return true;
    }

    void* Reallocate(void* pointer, size_t size, int alignment) override
    {
        if (pointer == nullptr)
            return Allocate(size, alignment);
        size_t rawSize;
        if (!BaseSize(size, alignment, &rawSize))
            return nullptr;
        size_t oldSize;
        char* oldBase = Unregister(pointer, &oldSize);
        if (oldBase == nullptr)
            return nullptr;
        const size_t oldPadding = AllocationHeader::GetPadding(pointer);
        // The platform keeps the contents where they lie in the block: a block aligned beyond the
        // new alignment holds them further in than the new size needs, and is asked for enough
        // to keep them (the move below then reads only what the block holds).
        const size_t contentsEnd = OwnerWord::kRoom + oldPadding + AllocationHeader::kHeaderSize + std::min(oldSize, size);
        char* base = static_cast<char*>(LowLevel::Realloc(oldBase, std::max(rawSize, contentsEnd), oldSize));
        if (base == nullptr)
        {
            Register(oldBase, pointer, oldSize);
            return nullptr;
        }
        char* raw = base + OwnerWord::kRoom;
        size_t newPadding = AllocationHeader::PaddingFor(raw, alignment);
        if (newPadding != oldPadding)
            std::memmove(raw + newPadding + AllocationHeader::kHeaderSize, raw + oldPadding + AllocationHeader::kHeaderSize, std::min(oldSize, size));
        void* user = AllocationHeader::Write(raw, size, alignment);
        Register(base, user, size);
        return user;
    }

    bool Contains(const void* pointer) override
    {
        if (pointer == nullptr)
            return false;
        if (const uint64_t* slot = OwnerWord::Locate(pointer))
            return OwnerWord::Peek(slot) == OwnerWord::For(m_OwnerKey, pointer);
        return m_Registry.Contains(pointer);
    }

    size_t GetPtrSize(const void* pointer) override { return AllocationHeader::GetSize(pointer); }

    size_t GetAllocatedMemorySize() const override { return m_Usage.GetBytes(); }
    size_t GetPeakAllocatedMemorySize() const override { return m_Usage.GetPeakBytes(); }
    int32_t GetNumberOfAllocations() const override { return static_cast<int32_t>(m_Usage.GetBlocks()); }
    size_t GetReservedMemorySize() const override { return m_Usage.GetBytes() + GetBlockOverheadBytes(); }
    size_t GetBookkeepingMemorySize() const override { return GetBlockOverheadBytes() + m_Registry.GetBookkeepingBytes(); }

private:
    using BlockCache = ThreadBlockCache<LowLevel>;

    // Header, alignment slack and the platform heap's own record, as an estimate per block.
    static constexpr size_t kBlockOverhead = 23;

    size_t GetBlockOverheadBytes() const { return static_cast<size_t>(std::max<int64_t>(m_Usage.GetBlocks(), 0)) * kBlockOverhead; }

    // Bytes asked of the platform heap: the header's raw block plus the owner word's room, rounded
    // up to the block cache's class. Every block is asked for so, whatever its alignment, so a
    // block of size bytes always holds the usual block of its size and may be cached as one.
    static bool BaseSize(size_t size, size_t alignment, size_t* baseSize)
    {
        size_t rawSize;
        if (!AllocationHeader::RawSize(size, alignment, &rawSize) || __builtin_add_overflow(rawSize, OwnerWord::kRoom, &rawSize))
            return false;
        *baseSize = BlockCache::Capacity(rawSize);
        return true;
    }

    // Out of line: only a platform heap that gives blocks aligned below 16 comes here.
    __attribute__((noinline, cold)) static void* WriteUnusualFront(char* raw, size_t size) { return AllocationHeader::Write(raw, size, kUsualAlignment); }

    static char* BaseOf(void* user) { return static_cast<char*>(AllocationHeader::GetRaw(user)) - OwnerWord::kRoom; }

    // The word goes at base, the front of the platform block, when that lies in the user pointer's
    // page. Called with the header just written, so nothing is read back from the block. Inlined
    // into the allocation and free themselves, as is Unregister: both run on every block.
    __attribute__((always_inline)) bool Register(char* base, void* user, size_t size)
    {
        if (__builtin_expect(OwnerWord::FitsInPage(base, user), 1))
            OwnerWord::Publish(reinterpret_cast<uint64_t*>(base), OwnerWord::For(m_OwnerKey, user));
        else if (!RegisterFarBlock(user))
            return false;
        m_Usage.Add(size);
        return true;
    }

    // Out of line: about one block in a hundred.
    __attribute__((noinline)) bool RegisterFarBlock(void* user)
    {
        if (m_Registry.Insert(user))
            return true;
        PostLogMessage("Could not register memory block: out of bookkeeping memory", 0, __FILE__, __LINE__, kLogModeError);
        return false;
    }

    // Only a live block of ours is counted out; its word is cleared (or its registry mark removed)
    // so that a second free of it is refused. Answers the platform block and the user size, or
    // null for a block that is not ours; the front is decoded once for the whole free.
    __attribute__((always_inline)) char* Unregister(void* user, size_t* size)
    {
        char* base;
        if (uint64_t* slot = OwnerWord::Locate(user))
        {
            const uint64_t word = OwnerWord::For(m_OwnerKey, user);
            if (OwnerWord::Peek(slot) != word || !OwnerWord::Retire(slot, word))
                return nullptr;
            base = reinterpret_cast<char*>(slot);
        }
        else if (m_Registry.Remove(user))
            base = BaseOf(user);
        else
            return nullptr;
        *size = AllocationHeader::GetSize(user);
        m_Usage.Remove(*size);
        return base;
    }

    // The owner's part of every word it writes (OwnerWord::KeyOf).
    const uint64_t m_OwnerKey;
    // Only the blocks whose front reaches into the previous page.
    PointerRegistry m_Registry;
    mutable StripedUsageCounters m_Usage;
};
