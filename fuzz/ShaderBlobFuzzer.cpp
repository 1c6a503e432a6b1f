// libFuzzer entry for a shader's stored precompiled programs: the shader read, its blob's offset
// table and the binary entries it names.
#include "FuzzCorpus.h"
#include "Runtime/Shaders/Assets/ShaderBlobFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return FuzzSeeds { shaderblobfuzz::MakeShaderBlobFuzzSeed() }; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    shaderblobfuzz::RunShaderBlobFuzzInput(data, size);
    return 0;
}
