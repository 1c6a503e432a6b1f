// libFuzzer entry for the stored-layout reader: a stored type tree followed by object data.
#include "FuzzCorpus.h"
#include "Runtime/Serialize/Fixtures/CheckedReaderFuzzInput.h"
#include "Runtime/Serialize/Fixtures/TransferProbeDefinitions.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    probes::RegisterTransferProbes();
    GetScalarConverterRegistry().RegisterStandardConverters();
    SeedCorpusFolders(*argc, *argv, [] { return FuzzSeeds{probes::MakeCheckedReaderFuzzSeed()}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    probes::RunCheckedReaderFuzzInput(data, size);
    return 0;
}
