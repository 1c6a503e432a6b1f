/*
 * Resolves a request for bundle assets in two stages. The constructor copies the matching
 * container entries and their preload ids, and CollectMatches later loads the objects and filters
 * them by managed class. Both the main-thread step and CollectMatches go through LoadPreloadData,
 * which does its work once.
 */
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"

#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/PPtr.h"

AssetBundleLoadAssetOperation::AssetBundleLoadAssetOperation(const AssetBundle& bundle, const EngineString& name,
                                                             ManagedClassPtr requestedClass)
    : m_Bundle(bundle.GetInstanceID()), m_RequestedClass(requestedClass)
{
    for (const auto& [path, info] : bundle.GetContainer())
    {
        if (!AssetBundle::IsNamedBy(path, name))
            continue;
        m_Entries.emplace_back(path, info);
        bundle.GetPreloadData(info.asset.GetInstanceID(), m_PreloadData);
    }
}

void AssetBundleLoadAssetOperation::LoadPreloadData()
{
    if (m_PreloadDone)
        return;
    // Set before anything is loaded, so a call that re-enters during the loads below returns at
    // once.
    m_PreloadDone = true;
    // The bundle's dependencies list what its assets need from other bundles.
    std::vector<InstanceID> preload = m_PreloadData;
    // The bundle is held by id and may be gone by now; the ids copied by the constructor are then
    // loaded without those of its dependencies.
    const AssetBundle* bundle = m_Bundle.Get();
    if (AssetBundleManager* manager = GetAssetBundleManager(); manager != nullptr && bundle != nullptr)
        manager->CollectPreloadData(bundle, bundle->GetDependencies(), false, preload);
    for (InstanceID id : preload)
        PPtrBase::Dereference(id);
}

std::vector<InstanceID> AssetBundleLoadAssetOperation::CollectMatches()
{
    LoadPreloadData();
    std::vector<InstanceID> matches;
    for (const Entry& entry : m_Entries)
    {
        Object* object = entry.second.asset.Get();
        ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(object);
        // A null requested class accepts every object that has a wrapper.
        if (wrapper != nullptr && (m_RequestedClass == nullptr || IsManagedSubclassOf(GetManagedObjectClass(wrapper), m_RequestedClass)))
            matches.push_back(object->GetInstanceID());
    }
    return matches;
}
