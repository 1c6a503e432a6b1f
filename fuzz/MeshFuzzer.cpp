// libFuzzer entry for the mesh readers: one mesh's stored data through the stream and
// stored-layout readers, then the load checks and every walk over the geometry.
#include "FuzzCorpus.h"
#include "Runtime/Meshes/MeshFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    meshfuzz::RegisterMeshFuzzClasses();
    SeedCorpusFolders(*argc, *argv, [] { return meshfuzz::MakeMeshFuzzSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    meshfuzz::RunMeshFuzzInput(data, size);
    return 0;
}
