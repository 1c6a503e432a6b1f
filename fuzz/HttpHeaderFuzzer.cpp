// libFuzzer entry for HTTP headers: header blocks as a server sends them, and names and values as
// a script sets them. Input: a selector byte, then the text (see HttpHeaderFuzzInput.h).
#include "FuzzCorpus.h"
#include "Runtime/Network/WebRequest/HttpHeaderFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, &httpheaderfuzz::MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    httpheaderfuzz::RunInput(data, size);
    return 0;
}
