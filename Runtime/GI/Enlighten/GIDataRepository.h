#pragma once
#include <map>
#include <string>

#include "Runtime/GI/Enlighten/HashKeyedSet.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"

// The precomputed GI data of the loaded scenes by hash: one RadiosityData a system, one
// ProbeSetData a probe set, and which of them are loaded (committed) or loaded since the last
// commit. Main thread only.
class GIDataRepository
{
public:
    using KeySet = HashKeyedSet<Hash128>;

    GIDataRepository() = default;
    GIDataRepository(const GIDataRepository&) = delete;
    GIDataRepository& operator=(const GIDataRepository&) = delete;

    bool LoadSystemInputWorkspace(const std::string& folder, const Hash128& key);
    bool LoadSystemVisibility(const std::string& folder, const Hash128& key);
    bool LoadSystemMaterialData(const std::string& folder, const Hash128& key);
    // The core, then its texture and chart map; a failure after the core unloads the key.
    bool LoadSystemCoreData(const std::string& folder, const Hash128& key);
    bool LoadProbeSetData(const std::string& folder, const Hash128& key);

    void UnloadSystem(const Hash128& key);
    void UnloadProbeSet(const Hash128& key);
    void CommitAdded();
    void UnloadSystemsNotIn(KeySet& wanted);
    void UnloadProbeSetsNotIn(KeySet& wanted);

    RadiosityData* FindSystemData(const Hash128& key);
    ProbeSetData* FindProbeSetData(const Hash128& key);

    KeySet& GetLoadedSystems() { return m_LoadedSystems; }
    KeySet& GetLoadedProbeSets() { return m_LoadedProbeSets; }
    KeySet& GetAddedSystems() { return m_AddedSystems; }
    KeySet& GetAddedProbeSets() { return m_AddedProbeSets; }
    size_t GetSystemEntryCount() const { return m_Systems.size(); }
    size_t GetProbeSetEntryCount() const { return m_ProbeSets.size(); }

private:
    RadiosityData& SystemEntry(const Hash128& key) { return m_Systems.try_emplace(key).first->second; }
    ProbeSetData& ProbeSetEntry(const Hash128& key) { return m_ProbeSets.try_emplace(key).first->second; }

    KeySet m_LoadedSystems;
    KeySet m_AddedSystems;
    std::map<Hash128, RadiosityData, GIKeyLess> m_Systems;
    KeySet m_LoadedProbeSets;
    KeySet m_AddedProbeSets;
    std::map<Hash128, ProbeSetData, GIKeyLess> m_ProbeSets;
};
