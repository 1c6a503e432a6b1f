/*
 * Sends the kit's allocations through three replaceable function pointers, with malloc, realloc
 * and free as defaults. KitObject and the header's allocator build on KitAllocate and KitFree.
 */
#include "Platform/AudioKit/AudioKitMemory.h"

#include <atomic>
#include <cstdlib>

namespace AudioKit
{
namespace
{
void* DefaultAlloc(unsigned int size, uint32_t, const char*)
{
    return std::malloc(size);
}

void* DefaultRealloc(void* pointer, unsigned int size, uint32_t, const char*)
{
    return std::realloc(pointer, size);
}

void DefaultFree(void* pointer, uint32_t, const char*)
{
    std::free(pointer);
}

std::atomic<MemoryAllocFunction> g_Alloc { &DefaultAlloc };
std::atomic<MemoryReallocFunction> g_Realloc { &DefaultRealloc };
std::atomic<MemoryFreeFunction> g_Free { &DefaultFree };

const char* const kSource = "AudioKit";
}

Result Memory_Initialize(MemoryAllocFunction alloc, MemoryReallocFunction realloc, MemoryFreeFunction free)
{
    // All three or none: a mixed set could free a host block with the built-in free. A partial set
    // is refused and the current functions stay.
    bool allGiven = alloc != nullptr && realloc != nullptr && free != nullptr;
    bool noneGiven = alloc == nullptr && realloc == nullptr && free == nullptr;
    if (!allGiven && !noneGiven)
        return ERR_INVALID_PARAM;
    // Blocks taken before a switch would be freed by the new functions, so none may be live here.
    g_Alloc.store(allGiven ? alloc : &DefaultAlloc);
    g_Realloc.store(allGiven ? realloc : &DefaultRealloc);
    g_Free.store(allGiven ? free : &DefaultFree);
    return OK;
}

void* KitAllocate(size_t size, MemoryType type)
{
    // The functions take a 32-bit size; 0x100000000 would be cut to 0.
    if (size > 0xffffffffu)
        return nullptr;
    // malloc(0) may return null, which callers would take for failure.
    return g_Alloc.load()(static_cast<unsigned int>(size == 0 ? 1 : size), type, kSource);
}

void* KitReallocate(void* pointer, size_t size, MemoryType type)
{
    // On null the old block is untouched and still the caller's.
    if (size > 0xffffffffu)
        return nullptr;
    return g_Realloc.load()(pointer, static_cast<unsigned int>(size == 0 ? 1 : size), type, kSource);
}

void KitFree(void* pointer, MemoryType type)
{
    if (pointer != nullptr)
        g_Free.load()(pointer, type, kSource);
}

void* KitObject::operator new(size_t size)
{
    void* memory = KitAllocate(size, MEMORY_NORMAL);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void KitObject::operator delete(void* pointer)
{
    KitFree(pointer, MEMORY_NORMAL);
}
}
