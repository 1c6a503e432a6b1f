// libFuzzer entry for the GI data file readers: every kind (the kit's blobs, visibility, chart
// maps, probe positions, system textures) read from arbitrary bytes and released.
#include "FuzzCorpus.h"
#include "Runtime/GI/Enlighten/GIDataFileFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return gidatafuzz::MakeGIDataSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gidatafuzz::RunGIDataInput(data, size);
    return 0;
}
