#pragma once
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Files/ReadWriteLock.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/ObjectTypes.h"

class AssetBundle;

// The registry of loaded bundles: by name (so a bundle's dependencies can be followed), by the
// scenes they carry (for scene loads), and the preload lists that loads from bundles need. The
// tables are read under the read lock on any thread and changed under the write lock.
class AssetBundleManager
{
public:
    void RegisterAssetBundle(AssetBundle& bundle);
    void UnregisterAssetBundle(AssetBundle& bundle);

    // The loaded bundle of that name, or null.
    AssetBundle* FindByName(const EngineString& name);
    // The first of the bundle (when given) and the named bundles that lists the asset; its preload
    // slice is appended to preload.
    const AssetBundle* FindBundleWithPreloadData(InstanceID asset, const AssetBundle* first, const std::vector<EngineString>& dependencies,
                                           std::vector<InstanceID>& preload);
    // Extends the ids by what the bundles list for those not loaded yet (following dependencies),
    // then orders them: scripts first, then by file and local identifier.
    void CollectPreloadData(const AssetBundle* bundle, const std::vector<EngineString>& dependencies, bool scriptsOnly,
                            std::vector<InstanceID>& ids);
    // "archive:/<bundle folder>/BuildPlayer-<scene>" of the bundle that carries the scene; "" when none does.
    std::string GetScenePath(const std::string& sceneName);

private:
    struct NamedBundle
    {
        EngineString name;
        AssetBundle* bundle;
    };
    std::vector<NamedBundle>::iterator LowerBoundOfName(const EngineString& name);

    std::vector<NamedBundle> m_Names;
    std::map<std::string, AssetBundle*> m_Scenes;
    ReadWriteLock m_Lock;
};

// The one instance, made by the start-up table and destroyed at shutdown (null outside).
AssetBundleManager* GetAssetBundleManager();

// The scene names of a bundle that carries scenes: each container key's last component without
// its extension, in key order; empty for other bundles.
std::vector<std::string> GetBundleSceneNames(const AssetBundle& bundle);
