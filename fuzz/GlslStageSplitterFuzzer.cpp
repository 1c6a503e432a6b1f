// libFuzzer entry for the GLSL stage splitter: the combined program text of a shader asset.
#include "FuzzCorpus.h"
#include "Runtime/GfxDevice/opengles/GlslStageSplitterFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return FuzzSeeds { glsltest::MakeGlslStageSplitterFuzzSeed() }; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    glsltest::RunGlslStageSplitterFuzzInput(data, size);
    return 0;
}
