#pragma once
#include <cstddef>

// The thin layer over the platform heap under the template allocators. The sizes passed to
// Realloc and Free are informative only.
struct LowLevelAllocator
{
    static void* Malloc(size_t size);
    static void* Realloc(void* pointer, size_t size, size_t oldSize);
    static void Free(void* pointer, size_t size);
    // Null with "Overflow in memory allocator." when count * size does not fit 64 bits.
    static void* AllocateZeroed(size_t count, size_t size);
};
