#include "Runtime/Core/Allocator/LowLevelAllocator.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Runtime/Core/Logging/LogAssert.h"

void* LowLevelAllocator::AllocateZeroed(size_t count, size_t size)
{
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total))
    {
        PostLogMessage("Overflow in memory allocator.", 0, __FILE__, __LINE__, kLogModeFatalError);
        return nullptr;
    }
    return std::calloc(1, total == 0 ? 1 : total);
}

// glibc maps every block of 128 KiB or more on its own and gives the top of its heap back to the
// system whenever 128 KiB lie free there, until the first free of a large mapped block raises both
// limits for the rest of the process. Whether that happens depended on what the libraries loaded
// at start did; where it did not, work that takes and frees a few megabytes per round (a shader
// parse, a file load) met fresh pages, and a page fault for each, on every round. The limits are
// fixed at the top of the range glibc's own adjustment reaches, the same in every process.
void LowLevelAllocator::SetUpPlatformHeap()
{
#if defined(__GLIBC__)
    constexpr int kMapAloneFromBytes = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kMapAloneFromBytes);
    mallopt(M_TRIM_THRESHOLD, 2 * kMapAloneFromBytes);
#endif
}
