#include "Runtime/AssetBundles/AssetBundleManager.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_set>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
AssetBundleManager* gAssetBundleManager = nullptr;

const InitCleanupRegistration s_AssetBundleManagerRegistration(
    [](void*) {
        if (gAssetBundleManager == nullptr)
            gAssetBundleManager = new AssetBundleManager();
    },
    [](void*) {
        delete gAssetBundleManager;
        gAssetBundleManager = nullptr;
    },
    1);

struct PreloadEntry
{
    InstanceID id;
    int32_t fileIndex;
    int64_t localIdentifier;
    int32_t sortKey;
};

bool IsLoadedObject(InstanceID id)
{
    ObjectRegistryLockScope lock;
    return GetInstanceIDMap().Find(id) != nullptr;
}
}

AssetBundleManager* GetAssetBundleManager()
{
    return gAssetBundleManager;
}

std::vector<std::string> GetBundleSceneNames(const AssetBundle& bundle)
{
    std::vector<std::string> names;
    if (!bundle.IsStreamedSceneAssetBundle())
        return names;
    for (const auto& entry : bundle.GetContainer())
        names.emplace_back(AssetBundle::ShortNameOf(entry.first).c_str());
    return names;
}

std::vector<AssetBundleManager::NamedBundle>::iterator AssetBundleManager::LowerBoundOfName(const EngineString& name)
{
    return std::lower_bound(m_Names.begin(), m_Names.end(), name,
                            [](const NamedBundle& entry, const EngineString& key) { return std::strcmp(entry.name.c_str(), key.c_str()) < 0; });
}

void AssetBundleManager::RegisterAssetBundle(AssetBundle& bundle)
{
    const std::vector<std::string> scenes = GetBundleSceneNames(bundle);
    WriteLockScope lock(m_Lock);
    const EngineString& name = bundle.GetAssetBundleName();
    if (!name.empty())
    {
        auto place = LowerBoundOfName(name);
        if (place == m_Names.end() || place->name != name)
            place = m_Names.insert(place, NamedBundle { name, &bundle });
        place->bundle = &bundle;
    }
    for (const std::string& scene : scenes)
        if (!m_Scenes.emplace(scene, &bundle).second)
            WarningString(FormatString("Level '%s' is already registered with another AssetBundle", scene.c_str()));
}

void AssetBundleManager::UnregisterAssetBundle(AssetBundle& bundle)
{
    const std::vector<std::string> scenes = GetBundleSceneNames(bundle);
    WriteLockScope lock(m_Lock);
    const EngineString& name = bundle.GetAssetBundleName();
    if (!name.empty())
    {
        const auto place = LowerBoundOfName(name);
        if (place != m_Names.end() && place->name == name)
            m_Names.erase(place);
    }
    for (const std::string& scene : scenes)
    {
        const auto found = m_Scenes.find(scene);
        if (found != m_Scenes.end() && found->second == &bundle)
            m_Scenes.erase(found);
    }
}

AssetBundle* AssetBundleManager::FindByName(const EngineString& name)
{
    const auto place = LowerBoundOfName(name);
    return place != m_Names.end() && place->name == name ? place->bundle : nullptr;
}

const AssetBundle* AssetBundleManager::FindBundleWithPreloadData(InstanceID asset, const AssetBundle* first,
                                                           const std::vector<EngineString>& dependencies, std::vector<InstanceID>& preload)
{
    ReadLockScope lock(m_Lock);
    if (first != nullptr && first->GetPreloadData(asset, preload))
        return first;
    for (const EngineString& name : dependencies)
    {
        AssetBundle* bundle = FindByName(name);
        if (bundle != nullptr && bundle->GetPreloadData(asset, preload))
            return bundle;
    }
    return nullptr;
}

void AssetBundleManager::CollectPreloadData(const AssetBundle* bundle, const std::vector<EngineString>& dependencies, bool scriptsOnly,
                                            std::vector<InstanceID>& ids)
{
    if (ids.empty())
        return;
    std::vector<InstanceID> members;
    if (dependencies.empty())
        members = ids;
    else
    {
        // Each id is expanded once, so dependency cycles between bundles end.
        std::unordered_set<InstanceID> seen;
        struct Walk
        {
            std::vector<InstanceID> list;
            const AssetBundle* bundle;
            const std::vector<EngineString>* dependencies;
        };
        std::vector<Walk> pending { { ids, bundle, &dependencies } };
        while (!pending.empty())
        {
            Walk walk = std::move(pending.back());
            pending.pop_back();
            for (InstanceID id : walk.list)
            {
                if (!seen.insert(id).second)
                    continue;
                members.push_back(id);
                if (IsLoadedObject(id))
                    continue;
                std::vector<InstanceID> slice;
                if (const AssetBundle* found = FindBundleWithPreloadData(id, walk.bundle, *walk.dependencies, slice))
                    pending.push_back({ std::move(slice), found, &found->GetDependencies() });
            }
        }
    }

    PersistentManager& manager = GetPersistentManager();
    std::vector<PreloadEntry> entries;
    for (InstanceID id : members)
    {
        const int classID = manager.GetClassIDOfInstance(id);
        if (scriptsOnly && classID != kClassIDMonoScript)
            continue;
        GlobalObjectRef ref;
        if (!manager.InstanceIDToGlobalRef(id, ref))
            ref = { 0, 0 };
        entries.push_back({ id, ref.serializedFileIndex, ref.pathID, classID == kClassIDMonoScript ? -1 : 0 });
    }
    std::sort(entries.begin(), entries.end(), [](const PreloadEntry& a, const PreloadEntry& b) {
        if (a.sortKey != b.sortKey)
            return a.sortKey < b.sortKey;
        if (a.fileIndex != b.fileIndex)
            return a.fileIndex < b.fileIndex;
        return a.localIdentifier < b.localIdentifier;
    });
    ids.clear();
    for (const PreloadEntry& entry : entries)
        ids.push_back(entry.id);
}

std::string AssetBundleManager::GetScenePath(const std::string& sceneName)
{
    ReadLockScope lock(m_Lock);
    const auto found = m_Scenes.find(sceneName);
    if (found == m_Scenes.end())
        return std::string();
    const ArchiveStorageReader* reader = found->second->GetArchiveReader();
    if (reader == nullptr || !reader->IsDirectoryReady() || reader->GetNodes().empty())
        return std::string();
    return JoinPath(AssetBundleLoadFromAsyncOperation::GetArchiveFolderPath(reader->GetNodes().front().path), "BuildPlayer-" + sceneName);
}
