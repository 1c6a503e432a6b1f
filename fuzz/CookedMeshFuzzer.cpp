// libFuzzer entry for the physics kit's cooked-mesh reader: convex and triangle meshes read from
// arbitrary bytes, refused or built and released.
#include <cstdlib>

#include "FuzzCorpus.h"
#include "Platform/PhysicsKit/CookedMeshFuzzInput.h"
#include "Platform/PhysicsKit/Foundation.h"

namespace
{
class MallocAllocator : public PhysicsKit::AllocatorCallback
{
public:
    void* allocate(size_t size, const char*, const char*, int) override { return std::malloc(size); }
    void deallocate(void* pointer) override { std::free(pointer); }
};

class SilentErrors : public PhysicsKit::ErrorCallback
{
public:
    void reportError(int32_t, const char*, const char*, int) override {}
};
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static MallocAllocator allocator;
    static SilentErrors errors;
    PhysicsKit::CreateFoundation(PhysicsKit::kVersion, allocator, errors);
    SeedCorpusFolders(*argc, *argv, [] { return cookedmeshfuzz::MakeCookedMeshSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cookedmeshfuzz::RunCookedMeshInput(data, size);
    return 0;
}
