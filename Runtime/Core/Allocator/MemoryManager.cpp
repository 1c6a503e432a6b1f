#include "Runtime/Core/Allocator/MemoryManager.h"

#include <cstring>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Logging/LogAssert.h"

void* AllocateMemoryThroughRouter(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    return GetAllocationRouter().Allocate(size, alignment, label, options, file, line);
}

// The router need not be asked: a thread's chunk opens only through the active router, and a load
// scope still open when the router shuts down may finish its chunk, whose blocks the router's
// owner search frees as it frees every block after the shutdown.
void* TryCutLoadBlock(size_t size, size_t alignment, MemoryLabel label) { return LoadArenaAllocator::TryCutInline(size, alignment, label); }

void* AllocateMemoryNoOptions(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    return GetAllocationRouter().Allocate(size, alignment, label, kAllocateOptionNone, file, line);
}

void* AllocateZeroedMemory(size_t count, size_t elementSize, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    size_t total = 0;
    if (__builtin_mul_overflow(count, elementSize, &total))
    {
        bool mayFail = (options & kAllocateOptionMayFail) != 0;
        PostLogMessage("Overflow in memory allocator.", 0, file, line, mayFail ? kLogModeWarning : kLogModeFatalError);
        return nullptr;
    }
    void* result = GetAllocationRouter().Allocate(total, alignment, label, options, file, line);
    if (result != nullptr)
        std::memset(result, 0, total);
    return result;
}

void* ReallocateMemory(void* pointer, size_t newSize, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    return GetAllocationRouter().Reallocate(pointer, newSize, alignment, label, options, file, line);
}

namespace
{
// Made out of line, so that the free through a made router keeps no registers: everything but the
// platform heap's free (a tail call) is inline there.
__attribute__((noinline)) void FreeMakingTheRouter(void* pointer, MemoryLabel label) { GetAllocationRouter().Deallocate(pointer, label); }

__attribute__((always_inline)) inline void FreeThroughRouter(void* pointer, MemoryLabel label)
{
    if (AllocationRouter* router = FindAllocationRouter()) [[likely]]
        router->Deallocate(pointer, label);
    else
        FreeMakingTheRouter(pointer, label);
}
}

void FreeMemory(void* pointer, MemoryLabel label) { FreeThroughRouter(pointer, label); }
void FreeMemoryNoexcept(void* pointer, MemoryLabel label) noexcept { FreeThroughRouter(pointer, label); }
