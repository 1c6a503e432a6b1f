/*
 * Takes blocks from malloc or posix_memalign and enters each in a mutex-guarded registry, which
 * then decides what may be freed or measured.
 */
#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
void* AllocateFromPlatform(size_t size, int alignment)
{
    if (alignment <= 8)
        return std::malloc(size);
    void* result = nullptr;
    return posix_memalign(&result, static_cast<size_t>(alignment), size) == 0 ? result : nullptr;
}
}

void* IphoneNewLabelAllocator::Register(void* pointer)
{
    if (pointer == nullptr)
        return nullptr;
    ScopedMutexLock lock(m_Mutex);
    if (m_Registry.Insert(pointer))
        return pointer;
    // An unregistered block could never be freed through TryDeallocate, so it is given back at
    // once and the request fails.
    std::free(pointer);
    return nullptr;
}

bool IphoneNewLabelAllocator::Unregister(void* pointer)
{
    ScopedMutexLock lock(m_Mutex);
    return m_Registry.Remove(pointer);
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int alignment) { return Register(AllocateFromPlatform(size, alignment)); }

void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, int alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    // realloc promises only malloc's alignment, so stricter requests move to a fresh aligned
    // block.
    if (size != 0 && alignment > 8)
    {
        void* moved = Allocate(size, alignment);
        if (moved == nullptr)
            return nullptr;
        std::memcpy(moved, pointer, std::min(size, GetPtrSize(pointer)));
        Deallocate(pointer);
        return moved;
    }
    // Must come before realloc: once the old address is released, another thread may receive and
    // register it, and a late removal would drop that thread's entry.
    Unregister(pointer);
    void* resized = std::realloc(pointer, size);
    if (resized == nullptr)
    {
        // A failed realloc leaves the old block valid, so it is registered again. With size 0,
        // null is taken to mean the block was freed.
        if (size != 0)
            Register(pointer);
        return nullptr;
    }
    return Register(resized);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return true;
    // Removal decides ownership, so of two frees of one block only one reaches free.
    if (!Unregister(pointer))
        return false;
    std::free(pointer);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* pointer)
{
    if (pointer == nullptr)
        return false;
    ScopedMutexLock lock(m_Mutex);
    return m_Registry.Contains(pointer);
}

size_t IphoneNewLabelAllocator::GetPtrSize(const void* pointer)
{
    return Contains(pointer) ? malloc_usable_size(const_cast<void*>(pointer)) : 0;
}
