/*
 * Builds objects in the foundation allocator's memory and ends them there, so what KitNew made
 * must go through KitDelete and not plain delete.
 */
#pragma once
#include <new>
#include <utility>

#include "Platform/PhysicsKit/Foundation.h"

// Kit objects live in the memory of the foundation's allocator.
namespace PhysicsKit
{
void* KitAllocate(size_t size, const char* typeName);
void KitFree(void* pointer);

template<class T, class... Args>
T* KitNew(Args&&... args)
{
    void* memory = KitAllocate(sizeof(T), "PhysicsKit object");
    // Without memory no constructor runs and the caller gets null.
    return memory ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}

template<class T>
void KitDelete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    KitFree(object);
}
}
