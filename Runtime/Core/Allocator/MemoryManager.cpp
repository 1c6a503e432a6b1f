// Provisional: plain platform heap behind the engine's allocation entry points, until the
// allocation router takes over.
#include "Runtime/Core/Allocator/MemoryManager.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
size_t RaiseAlignment(size_t alignment) { return alignment < 16 ? 16 : alignment; }
}

void* AllocateMemory(size_t size, size_t alignment, MemoryLabel, uint32_t, const char*, int)
{
    void* result = nullptr;
    if (posix_memalign(&result, RaiseAlignment(alignment), size == 0 ? 1 : size) != 0)
        return nullptr;
    return result;
}

void* AllocateMemoryNoOptions(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    return AllocateMemory(size, alignment, label, kAllocateOptionNone, file, line);
}

void* AllocateZeroedMemory(size_t count, size_t elementSize, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    void* result = AllocateMemory(count * elementSize, alignment, label, options, file, line);
    if (result != nullptr)
        std::memset(result, 0, count * elementSize);
    return result;
}

void* ReallocateMemory(void* pointer, size_t newSize, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    if (pointer == nullptr)
        return AllocateMemory(newSize, alignment, label, options, file, line);
    if (newSize == 0)
    {
        FreeMemory(pointer, label);
        return nullptr;
    }
    void* result = AllocateMemory(newSize, alignment, label, options, file, line);
    if (result == nullptr)
        return nullptr;
    size_t oldSize = malloc_usable_size(pointer);
    std::memcpy(result, pointer, oldSize < newSize ? oldSize : newSize);
    std::free(pointer);
    return result;
}

void FreeMemory(void* pointer, MemoryLabel) { std::free(pointer); }
void FreeMemoryNoexcept(void* pointer, MemoryLabel) noexcept { std::free(pointer); }
