#pragma once
#include <cstddef>
#include <cstdint>

class StackAllocator;

// The interface every engine allocator implements. The statistics fields are kept by the
// allocators themselves; the defaults of the getters just return them.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int alignment) = 0;
    virtual void* Reallocate(void* pointer, size_t size, int alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;
    // Frees the block when this allocator owns it and answers whether it did.
    virtual bool TryDeallocate(void* pointer);
    // Whether the pointer is one of this allocator's live blocks. Must be safe for any pointer into
    // mapped memory (an allocator may read the bytes in front of it within its page).
    virtual bool Contains(const void* pointer) = 0;
    virtual size_t GetPtrSize(const void* pointer) = 0;
    virtual bool IsAssigned() const { return true; }
    virtual bool CheckIntegrity() { return true; }

    virtual size_t GetAllocatedMemorySize() const { return m_UsedBytes; }
    virtual size_t GetReservedMemorySize() const { return m_ReservedBytes; }
    virtual size_t GetPeakAllocatedMemorySize() const { return m_PeakUsedBytes; }
    virtual size_t GetBookkeepingMemorySize() const { return m_BookkeepingBytes; }
    virtual int32_t GetNumberOfAllocations() const { return m_NumAllocations; }

    virtual void ReservedHookA() {}
    virtual void ReservedHookB() {}
    virtual void ThreadInitialize(StackAllocator*) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool) {}
    virtual int ReservedQuery() const { return 0; }

    const char* GetName() const { return m_Name; }
    int32_t GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }

protected:
    void AddUsed(size_t bytes)
    {
        m_UsedBytes += bytes;
        if (m_UsedBytes > m_PeakUsedBytes)
            m_PeakUsedBytes = m_UsedBytes;
    }
    void RemoveUsed(size_t bytes) { m_UsedBytes -= bytes; }

    const char* m_Name;
    int32_t m_AllocatorIdentifier;
    int32_t m_NumAllocations = 0;
    uint64_t m_UsedBytes = 0;
    uint64_t m_ReservedBytes = 0;
    uint64_t m_PeakUsedBytes = 0;
    uint64_t m_BookkeepingBytes = 0;
};

// Rounds value up to a multiple of alignment (a power of two).
inline constexpr size_t AlignSize(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
inline char* AlignPointer(void* pointer, size_t alignment)
{
    return reinterpret_cast<char*>(AlignSize(reinterpret_cast<uintptr_t>(pointer), alignment));
}
inline bool IsAligned(const void* pointer, size_t alignment) { return (reinterpret_cast<uintptr_t>(pointer) & (alignment - 1)) == 0; }
