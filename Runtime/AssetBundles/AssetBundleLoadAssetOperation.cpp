#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/PPtr.h"

AssetBundleLoadAssetOperation::AssetBundleLoadAssetOperation(const AssetBundle& bundle, const EngineString& name,
                                                             ManagedClassPtr requestedClass)
    : m_RequestedClass(requestedClass)
{
    for (const auto& [path, info] : bundle.GetContainer())
    {
        if (!name.empty() && path != name && AssetBundle::ShortNameOf(path) != name)
            continue;
        m_Entries.emplace_back(path, info);
        bundle.GetPreloadData(info.asset.GetInstanceID(), m_PreloadData);
    }
}

void AssetBundleLoadAssetOperation::LoadPreloadData()
{
    if (m_PreloadDone)
        return;
    m_PreloadDone = true;
    for (InstanceID id : m_PreloadData)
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
        if (wrapper != nullptr && (m_RequestedClass == nullptr || IsManagedSubclassOf(GetManagedObjectClass(wrapper), m_RequestedClass)))
            matches.push_back(object->GetInstanceID());
    }
    return matches;
}
