#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"

// Zero-filled run-time arrays of the animation records and their release.
namespace kinemo
{
// Null for a count of 0 or when no memory is left. T is trivially constructible.
template<class T>
T* AllocateZeroedArray(uint32_t count, memory::Allocator& allocator, size_t alignment = alignof(T))
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(size_t(count) * sizeof(T), alignment);
    if (memory != nullptr)
        std::memset(memory, 0, size_t(count) * sizeof(T));
    return static_cast<T*>(memory);
}

// Gives an array or record back; nothing for null.
inline void DeallocateIfSet(void* pointer, memory::Allocator& allocator)
{
    if (pointer != nullptr)
        allocator.Deallocate(pointer);
}
template<class T>
void DeallocateIfSet(const OffsetPtr<T>& link, memory::Allocator& allocator)
{
    DeallocateIfSet(static_cast<void*>(link.Get()), allocator);
}
}
