#pragma once
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/PointerRegistry.h"
#include "Runtime/Core/Allocator/StripedUsageCounters.h"
#include "Runtime/Core/Logging/LogAssert.h"

// The general-purpose heap: platform blocks with a small header, plus a registry of live pointers
// so that Contains is exact for any pointer. Nothing here takes a lock: the registry and the
// usage counters are safe on any thread, so allocation scales with the platform heap.
template<class LowLevel = LowLevelAllocator>
class QuorlDefaultAllocator : public BaseAllocator
{
public:
    explicit QuorlDefaultAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, int alignment) override
    {
        size_t rawSize;
        if (!AllocationHeader::RawSize(size, alignment, &rawSize))
            return nullptr;
        void* raw = LowLevel::Malloc(rawSize);
        if (raw == nullptr)
            return nullptr;
        void* user = AllocationHeader::Write(raw, size, alignment);
        if (Register(user, size))
            return user;
        // An unregistered block could never be freed again: give it back and fail the request.
        LowLevel::Free(raw, rawSize);
        return nullptr;
    }

    void Deallocate(void* pointer) override { TryDeallocate(pointer); }

    // One registry visit answers ownership and unregisters; blocks that are not ours are never
    // handed to the platform heap.
    bool TryDeallocate(void* pointer) override
    {
        if (pointer == nullptr)
            return true;
        if (!Unregister(pointer))
            return false;
        LowLevel::Free(AllocationHeader::GetRaw(pointer), AllocationHeader::GetSize(pointer));
        return true;
    }

    void* Reallocate(void* pointer, size_t size, int alignment) override
    {
        if (pointer == nullptr)
            return Allocate(size, alignment);
        size_t rawSize;
        if (!AllocationHeader::RawSize(size, alignment, &rawSize))
            return nullptr;
        size_t oldSize = AllocationHeader::GetSize(pointer);
        size_t oldPadding = AllocationHeader::GetPadding(pointer);
        if (!Unregister(pointer))
            return nullptr;
        char* raw = static_cast<char*>(LowLevel::Realloc(AllocationHeader::GetRaw(pointer), rawSize, oldSize));
        if (raw == nullptr)
        {
            Register(pointer, oldSize);
            return nullptr;
        }
        size_t newPadding = AllocationHeader::PaddingFor(raw, alignment);
        if (newPadding != oldPadding)
            std::memmove(raw + newPadding + AllocationHeader::kHeaderSize, raw + oldPadding + AllocationHeader::kHeaderSize, std::min(oldSize, size));
        void* user = AllocationHeader::Write(raw, size, alignment);
        Register(user, size);
        return user;
    }

    bool Contains(const void* pointer) override { return m_Registry.Contains(pointer); }

    size_t GetPtrSize(const void* pointer) override { return AllocationHeader::GetSize(pointer); }

    size_t GetAllocatedMemorySize() const override { return m_Usage.GetBytes(); }
    size_t GetPeakAllocatedMemorySize() const override { return m_Usage.GetPeakBytes(); }
    int32_t GetNumberOfAllocations() const override { return static_cast<int32_t>(m_Usage.GetBlocks()); }
    size_t GetReservedMemorySize() const override { return m_Usage.GetBytes() + GetBlockOverheadBytes(); }
    size_t GetBookkeepingMemorySize() const override { return GetBlockOverheadBytes() + m_Registry.GetBookkeepingBytes(); }

private:
    // Header, alignment slack and the platform heap's own record, as an estimate per block.
    static constexpr size_t kBlockOverhead = 23;

    size_t GetBlockOverheadBytes() const { return static_cast<size_t>(std::max<int64_t>(m_Usage.GetBlocks(), 0)) * kBlockOverhead; }

    bool Register(void* user, size_t size)
    {
        if (!m_Registry.Insert(user))
        {
            PostLogMessage("Could not register memory block: out of bookkeeping memory", 0, __FILE__, __LINE__, kLogModeError);
            return false;
        }
        m_Usage.Add(size);
        return true;
    }

    // Only the caller whose removal cleared the block's bit counts it, so a block freed twice at
    // once is counted once.
    bool Unregister(void* user)
    {
        if (!m_Registry.Remove(user))
            return false;
        m_Usage.Remove(AllocationHeader::GetSize(user));
        return true;
    }

    PointerRegistry m_Registry;
    mutable StripedUsageCounters m_Usage;
};
