#pragma once
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/PointerRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"

// The general-purpose heap: platform blocks with a small header, plus a registry of live pointers
// so that Contains is exact for any pointer. The heap calls run outside the lock.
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

    bool Contains(const void* pointer) override
    {
        ScopedMutexLock lock(m_Mutex);
        return m_Registry.Contains(pointer);
    }

    size_t GetPtrSize(const void* pointer) override { return AllocationHeader::GetSize(pointer); }

    size_t GetBookkeepingMemorySize() const override { return m_BookkeepingBytes + m_Registry.GetBookkeepingBytes(); }

private:
    // Header, alignment slack and the platform heap's own record, as an estimate per block.
    static constexpr size_t kBlockOverhead = 23;

    bool Register(void* user, size_t size)
    {
        ScopedMutexLock lock(m_Mutex);
        if (!m_Registry.Insert(user))
        {
            PostLogMessage("Could not register memory block: out of bookkeeping memory", 0, __FILE__, __LINE__, kLogModeError);
            return false;
        }
        AddUsed(size);
        ++m_NumAllocations;
        m_ReservedBytes += size + kBlockOverhead;
        m_BookkeepingBytes += kBlockOverhead;
        return true;
    }

    bool Unregister(void* user)
    {
        ScopedMutexLock lock(m_Mutex);
        if (!m_Registry.Remove(user))
            return false;
        size_t size = AllocationHeader::GetSize(user);
        RemoveUsed(size);
        --m_NumAllocations;
        m_ReservedBytes -= size + kBlockOverhead;
        m_BookkeepingBytes -= kBlockOverhead;
        return true;
    }

    PointerRegistry m_Registry;
    Mutex m_Mutex;
};
