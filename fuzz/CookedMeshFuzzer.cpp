// libFuzzer entry for the physics kit's cooked-mesh reader: convex and triangle meshes read from
// arbitrary bytes, refused or built and released.
#include "FuzzCorpus.h"
#include "Platform/PhysicsKit/CookedMeshFuzzInput.h"
#include "Platform/PhysicsKit/DefaultCallbacks.h"
#include "Platform/PhysicsKit/Foundation.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static PhysicsKit::DefaultAllocator allocator;
    static PhysicsKit::SilentErrorCallback errors;
    PhysicsKit::CreateFoundation(PhysicsKit::kVersion, allocator, errors);
    SeedCorpusFolders(*argc, *argv, [] { return cookedmeshfuzz::MakeCookedMeshSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cookedmeshfuzz::RunCookedMeshInput(data, size);
    return 0;
}
