// libFuzzer entry for the script-instance read backend: a script's stored fields from any bytes.
#include "FuzzCorpus.h"
#include "ScriptSerialization/ScriptInstanceReadFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return FuzzSeeds{scenescripts::MakeScriptInstanceReadFuzzSeed()}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    scenescripts::RunScriptInstanceReadFuzzInput(data, size);
    return 0;
}
