// libFuzzer entry for the data the cloud services read from outside: response-header texts,
// stored event files and JSON texts. Input: a selector byte, then the text (see
// CloudDataFuzzInput.h).
#include "FuzzCorpus.h"
#include "Runtime/Network/CloudServices/CloudDataFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, &clouddatafuzz::MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clouddatafuzz::RunInput(data, size);
    return 0;
}
