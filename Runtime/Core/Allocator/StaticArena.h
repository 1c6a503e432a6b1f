#pragma once
#include <cstddef>
#include <cstdlib>

#include "Runtime/Core/Logging/ConsolePrint.h"

// Storage for objects that must exist before the heap does: handed out by bumping a pointer,
// never freed. Running past its end is a fatal error.
template<size_t Capacity>
class StaticArena
{
public:
    void* Take(size_t size, size_t alignment)
    {
        size_t start = (m_Used + alignment - 1) & ~(alignment - 1);
        if (start + size > Capacity)
        {
            PrintConsoleError("Static allocator arena exhausted\n");
            std::abort();
        }
        m_Used = start + size;
        return m_Storage + start;
    }

private:
    alignas(64) unsigned char m_Storage[Capacity];
    size_t m_Used = 0;
};

// Room for the router's built-in allocators: the fallback heap, four default heaps, the
// job-temporary allocator, the new/delete allocator and the thread-temporary allocator.
inline constexpr size_t kBuiltInAllocatorBytes = 16384;
