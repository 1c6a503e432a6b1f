/*
 * Passes requests to the engine heap, using one label for both allocating and freeing, and lets an
 * allocation fail.
 */
#include "Runtime/Serialize/Blob/KinemoAllocator.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace kinemo::memory
{
void* KinemoAllocator::Allocate(size_t size, size_t alignment)
{
    return AllocateMemory(size, alignment, m_Label, kAllocateOptionMayFail, __FILE__, __LINE__);
}

void KinemoAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        FreeMemory(pointer, m_Label);
}
}
