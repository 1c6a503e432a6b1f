#pragma once
#include <cstddef>
#include <cstdlib>

// The thin layer over the platform heap under the template allocators. The sizes passed to
// Realloc and Free are informative only. Inline: the default allocator calls them on every block.
struct LowLevelAllocator
{
    static void* Malloc(size_t size) { return std::malloc(size); }
    static void* Realloc(void* pointer, size_t size, size_t) { return std::realloc(pointer, size); }
    static void Free(void* pointer, size_t) { std::free(pointer); }
    // Null with "Overflow in memory allocator." when count * size does not fit 64 bits.
    static void* AllocateZeroed(size_t count, size_t size);
    // Fixes when the platform heap maps a block on its own and when it gives its free top back.
    static void SetUpPlatformHeap();
};
