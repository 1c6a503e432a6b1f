#pragma once
#include <cstdlib>

#include "Platform/PhysicsKit/KitCallbacks.h"

// Callbacks for users of the kit without an engine around it (tools, benchmarks, fuzzers, tests):
// the C heap, 16-byte aligned as the kit requires, and diagnostics dropped.
namespace PhysicsKit
{
class DefaultAllocator : public AllocatorCallback
{
public:
    void* allocate(size_t size, const char*, const char*, int) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void deallocate(void* pointer) override { std::free(pointer); }
};

class SilentErrorCallback : public ErrorCallback
{
public:
    void reportError(int32_t, const char*, const char*, int) override {}
};
}
