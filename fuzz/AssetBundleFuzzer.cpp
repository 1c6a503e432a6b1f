// libFuzzer entry for whole asset-bundle loads: archive, conversion, serialized files, the bundle
// object and its assets.
#include "FuzzCorpus.h"
#include "Runtime/AssetBundles/AssetBundleFuzzEntry.h"
#include "Runtime/AssetBundles/TestBundles.h"
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/RegisterAllClasses.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    RunInitCallbacks();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    CreateVirtualFileSystem();
    CreateAsyncReadManager();
    GetScalarConverterRegistry().RegisterStandardConverters();
    CreatePersistentManager();
    SeedCorpusFolders(*argc, *argv, &bundletest::BuildTestBundles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzAssetBundleLoad(data, size);
    return 0;
}
