/*
 * Serves the kit's allocations with 16-byte alignment and frees them under the same kMemPhysics
 * label they were made with.
 */
#include "Runtime/Physics/NovodexAllocator.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

void* NovodexAllocator::allocate(size_t size, const char* /*typeName*/, const char* /*file*/, int /*line*/)
{
    return AllocateMemory(size, 16, kMemPhysics, kAllocateOptionNone, __FILE__, __LINE__);
}

void NovodexAllocator::deallocate(void* pointer)
{
    FreeMemory(pointer, kMemPhysics);
}
