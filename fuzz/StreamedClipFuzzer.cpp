// libFuzzer entry for muscle clip sampling: a clip's counts, constant and dense values and key
// stream, sampled at forward, backward and odd times, all curves at once or one by one.
#include "FuzzCorpus.h"
#include "Runtime/Kinemo/StreamedClipFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return streamedclipfuzz::MakeStreamedClipFuzzSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    streamedclipfuzz::RunStreamedClipFuzzInput(data, size);
    return 0;
}
