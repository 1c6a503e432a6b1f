// libFuzzer entry for the bit-stream packer: every value type read from any bytes, plainly or
// against a previous-state record of any length.
#include "FuzzCorpus.h"
#include "Runtime/Network/Legacy/NetFuzzInputs.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, &netfuzz::MakeBitStreamSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    netfuzz::RunBitStreamInput(data, size);
    return 0;
}
