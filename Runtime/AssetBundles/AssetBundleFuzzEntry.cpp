/*
 * Pushes a byte buffer through the stream loading operation in a single feed, integrates it at
 * once without the loading queue, and then resolves the container's assets, each after its preload
 * list.
 */
#include "Runtime/AssetBundles/AssetBundleFuzzEntry.h"

#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/Objects/PPtr.h"

void FuzzAssetBundleLoad(const uint8_t* data, size_t size)
{
    auto* operation = new AssetBundleLoadFromStreamAsyncOperation("fuzz.bundle");
    if (operation->FeedData(data, size))
        operation->FinishData();
    // Runs even when the feed was refused, so the failure path is exercised too; the bundle lookup
    // below then decides whether there is anything to walk.
    operation->IntegrateMainThread();
    if (AssetBundle* bundle = PPtr<AssetBundle>(operation->GetBundleInstanceID()).Get())
    {
        for (const auto& entry : bundle->GetContainer())
        {
            std::vector<InstanceID> preload;
            bundle->GetPreloadData(entry.second.asset.GetInstanceID(), preload);
            for (InstanceID id : preload)
                PPtrBase::Dereference(id);
            entry.second.asset.Get();
        }
        bundle->Unload(true);
    }
    operation->Release();
}
