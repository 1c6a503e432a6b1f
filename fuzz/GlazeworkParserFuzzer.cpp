// libFuzzer entry for the shader text front end: the scanner, the grammar and the binary program
// data reader.
#include "FuzzCorpus.h"
#include "Runtime/Shaders/Parser/GlazeworkParserFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return FuzzSeeds { glazeworkfuzz::MakeGlazeworkParserFuzzSeed() }; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    glazeworkfuzz::RunGlazeworkParserFuzzInput(data, size);
    return 0;
}
