// libFuzzer entry for the procedural-texture kit's readers: packages (linked and computed when
// they parse), linked data and substance cache files.
#include "FuzzCorpus.h"
#include "Runtime/Graphics/Substance/ProceduralKitFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return ProceduralKitFuzz::MakeSeeds(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ProceduralKitFuzz::RunInput(data, size);
    return 0;
}
