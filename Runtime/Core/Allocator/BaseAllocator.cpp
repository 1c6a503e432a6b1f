/*
 * Numbers allocators from one atomic counter that starts at 1, and builds the default
 * TryDeallocate out of the virtual Contains and Deallocate.
 */
#include "Runtime/Core/Allocator/BaseAllocator.h"

#include <atomic>

namespace
{
std::atomic<int32_t> g_NextAllocatorIdentifier { 1 };
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name)
    , m_AllocatorIdentifier(g_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed))
{
}

bool BaseAllocator::TryDeallocate(void* pointer)
{
    if (!Contains(pointer))
        return false;
    Deallocate(pointer);
    return true;
}
