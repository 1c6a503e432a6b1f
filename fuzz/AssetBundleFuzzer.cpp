// libFuzzer entry for whole asset-bundle loads: archive, conversion, serialized files, the bundle
// object and its assets.
#include "FuzzCorpus.h"
#include "Runtime/AssetBundles/AssetBundleFuzzEntry.h"
#include "Runtime/AssetBundles/BundleLoadingServices.h"
#include "Runtime/AssetBundles/TestBundles.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    bundletest::StartBundleLoadingServices();
    CreatePersistentManager();
    SeedCorpusFolders(*argc, *argv, &bundletest::BuildTestBundles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzAssetBundleLoad(data, size);
    return 0;
}
