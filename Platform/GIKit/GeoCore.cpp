/*
 * Routes the kit's allocations and log messages through two process-wide pointers that the host
 * installs. Allocation falls back to the C library while no allocator is set, and messages are
 * then dropped if no handler is set. Both pointers are stored with release and loaded with acquire
 * order, so a thread that sees a pointer also sees the object set up before it was installed.
 */
#include "Platform/GIKit/GeoCore.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace GIKit
{
namespace
{
std::atomic<AnsiAllocator*> s_Allocator { nullptr };
std::atomic<ILogHandler*> s_LogHandler { nullptr };

size_t RoundUp(size_t size, size_t alignment) { return (size + alignment - 1) / alignment * alignment; }
}

void* AnsiAllocator::AllocateAligned(size_t size, size_t alignment, const char*)
{
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    // aligned_alloc wants a size that is a multiple of the alignment, so 20 bytes at alignment 16
    // become 32. An empty request is treated as one byte.
    return std::aligned_alloc(alignment, RoundUp(size == 0 ? 1 : size, alignment));
}

void AnsiAllocator::FreeAligned(void* memory)
{
    std::free(memory);
}

void SetMemoryAllocator(AnsiAllocator* allocator)
{
    s_Allocator.store(allocator, std::memory_order_release);
}

AnsiAllocator* GetMemoryAllocator()
{
    return s_Allocator.load(std::memory_order_acquire);
}

void* AlignedMalloc(size_t size, size_t alignment, const char* text)
{
    if (AnsiAllocator* allocator = GetMemoryAllocator())
        return allocator->AllocateAligned(size, alignment, text);
    AnsiAllocator fallback;
    return fallback.AllocateAligned(size, alignment, text);
}

void AlignedFree(void* memory)
{
    if (memory == nullptr)
        return;
    // The allocator is looked up at the time of the free, so a block must be released under the
    // same allocator that supplied it.
    if (AnsiAllocator* allocator = GetMemoryAllocator())
        allocator->FreeAligned(memory);
    else
        std::free(memory);
}

void SetLogHandler(ILogHandler* handler)
{
    s_LogHandler.store(handler, std::memory_order_release);
}

void LogMessage(int32_t severity, const char* format, ...)
{
    ILogHandler* handler = s_LogHandler.load(std::memory_order_acquire);
    if (handler == nullptr)
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters and stay terminated.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    handler->Log(severity, text);
}
}
