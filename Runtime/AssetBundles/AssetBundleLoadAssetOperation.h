#pragma once
#include <utility>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Serialize/Loading/PreloadManagerOperation.h"

// The load of assets from a bundle behind a script's AssetBundleRequest: the container entries the
// request matched, the managed type it asked for, and what must be loaded before them. The main-
// thread step loads the preload list; reading the result before that loads it on the spot.
class AssetBundleLoadAssetOperation : public PreloadManagerOperation
{
public:
    using Entry = std::pair<EngineString, AssetBundle::AssetInfo>;

    // Matches the entries whose path or short name is name (every entry for an empty name) and
    // collects their preload slices, in container order. The caller owns one reference.
    AssetBundleLoadAssetOperation(const AssetBundle& bundle, const EngineString& name, ManagedClassPtr requestedClass);

    void Perform() override {}
    void IntegrateMainThread() override { LoadPreloadData(); }

    // The matched objects whose managed wrapper is of the requested class (or derives from or
    // implements it), in container order; the preload list is loaded first when still pending.
    // By instance id: the caller makes the wrappers where the collector sees them.
    std::vector<InstanceID> CollectMatches();
    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    const std::vector<InstanceID>& GetPreloadData() const { return m_PreloadData; }

private:
    void LoadPreloadData();

    PPtr<AssetBundle> m_Bundle;
    std::vector<Entry> m_Entries;
    std::vector<InstanceID> m_PreloadData;
    ManagedClassPtr m_RequestedClass;
    bool m_PreloadDone = false;
};
