#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"

// The physics kit's memory comes from the engine allocator under the Physics label.
class NovodexAllocator : public PhysicsKit::AllocatorCallback
{
public:
    void* allocate(size_t size, const char* typeName, const char* file, int line) override;
    void deallocate(void* pointer) override;
};
