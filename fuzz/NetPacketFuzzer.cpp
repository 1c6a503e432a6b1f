// libFuzzer entry for received network packets: any bytes, from a registered player or a stranger,
// through the network manager's dispatch and the kit's RPC decoding.
#include "FuzzCorpus.h"
#include "Runtime/Network/Legacy/NetFuzzInputs.h"
#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterNetworkClasses();
    ClassRegistry::InitializeAllClasses();
    SeedCorpusFolders(*argc, *argv, &netfuzz::MakePacketSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    netfuzz::RunPacketInput(data, size);
    return 0;
}
