/*
 * Loads GI files into map entries by hash and keeps two key sets beside them, added and loaded. A
 * load makes the entry first and then fills its pointers one by one; only the core and probe set
 * loads put the key in the added set. CommitAdded moves added keys to the loaded set. The NotIn
 * sweeps look at loaded keys alone, so a key that has not been committed survives them.
 */
#include "Runtime/GI/Enlighten/GIDataRepository.h"

namespace
{
// Loads into a fresh value and stores it in the member only on success.
template<class Result, class Loader>
bool LoadMember(Result*& member, Loader load)
{
    // A load that fails leaves the member with its previous value, even when the loader has set
    // its result to null.
    Result* result = nullptr;
    if (!load(result))
        return false;
    member = result;
    return true;
}

void AppendAll(HashKeyedSet<Hash128>& target, HashKeyedSet<Hash128>& source)
{
    for (const Hash128& key : source)
        target.Append(key);
}

template<class Unload>
void UnloadNotIn(HashKeyedSet<Hash128>& loaded, HashKeyedSet<Hash128>& wanted, Unload unload)
{
    // The keys to drop are gathered before the first unload, because unload removes them from the
    // loaded set, which must not change while it is being walked.
    SetDifference<Hash128, Hash128> difference;
    HashKeyedSet<Hash128>::Difference(loaded, wanted, difference);
    for (const Hash128& key : difference.removed)
        unload(key);
}
}

bool GIDataRepository::LoadSystemInputWorkspace(const std::string& folder, const Hash128& key)
{
    // The entry exists before the file is read, so FindSystemData finds the key even when this
    // load fails.
    RadiosityData& data = SystemEntry(key);
    return LoadMember(data.inputWorkspace, [&](auto& result) { return LoadInputWorkspaceFile(folder, key, result); });
}

bool GIDataRepository::LoadSystemVisibility(const std::string& folder, const Hash128& key)
{
    RadiosityData& data = SystemEntry(key);
    return LoadMember(data.visibilityData, [&](auto& result) { return LoadVisibilityDataFile(folder, key, result); });
}

bool GIDataRepository::LoadSystemMaterialData(const std::string& folder, const Hash128& key)
{
    RadiosityData& data = SystemEntry(key);
    return LoadMember(data.materialData, [&](auto& result) { return LoadMaterialDataFile(folder, key, result); });
}

bool GIDataRepository::LoadSystemCoreData(const std::string& folder, const Hash128& key)
{
    RadiosityData& data = SystemEntry(key);
    if (!LoadMember(data.systemCore, [&](auto& result) { return LoadRadSystemCoreFile(folder, key, result); }))
        return false;
    // Once the core is in, a missing part drops the whole entry, including any workspace,
    // visibility or material data loaded earlier for the key. A failing core returns above without
    // unloading, so those parts then stay.
    if (!LoadMember(data.rgbxTexture, [&](auto& result) { return LoadRGBXTextureFile(folder, key, result); }) ||
        !LoadMember(data.chartIndexMap, [&](auto& result) { return LoadChartIndexMapFile(folder, key, result); }))
    {
        UnloadSystem(key);
        return false;
    }
    m_AddedSystems.Append(key);
    return true;
}

bool GIDataRepository::LoadProbeSetData(const std::string& folder, const Hash128& key)
{
    ProbeSetData& data = ProbeSetEntry(key);
    if (!LoadMember(data.radProbeSetCore, [&](auto& result) { return LoadRadProbeSetCoreFile(folder, key, result); }))
        return false;
    if (!LoadMember(data.positions, [&](auto& result) { return LoadProbeSetPositionsFile(folder, key, result); }))
    {
        UnloadProbeSet(key);
        return false;
    }
    m_AddedProbeSets.Append(key);
    return true;
}

void GIDataRepository::UnloadSystem(const Hash128& key)
{
    // The key is read again after the erase, so it must not be a reference to the map's own key.
    m_Systems.erase(key);
    m_LoadedSystems.Remove(key);
    m_AddedSystems.Remove(key);
}

void GIDataRepository::UnloadProbeSet(const Hash128& key)
{
    m_ProbeSets.erase(key);
    m_LoadedProbeSets.Remove(key);
    m_AddedProbeSets.Remove(key);
}

void GIDataRepository::CommitAdded()
{
    AppendAll(m_LoadedSystems, m_AddedSystems);
    AppendAll(m_LoadedProbeSets, m_AddedProbeSets);
    m_AddedSystems.Clear();
    m_AddedProbeSets.Clear();
}

void GIDataRepository::UnloadSystemsNotIn(KeySet& wanted)
{
    UnloadNotIn(m_LoadedSystems, wanted, [this](const Hash128& key) { UnloadSystem(key); });
}

void GIDataRepository::UnloadProbeSetsNotIn(KeySet& wanted)
{
    UnloadNotIn(m_LoadedProbeSets, wanted, [this](const Hash128& key) { UnloadProbeSet(key); });
}

RadiosityData* GIDataRepository::FindSystemData(const Hash128& key)
{
    // Map nodes do not move when other keys come or go, so the pointer holds until this key is
    // unloaded.
    auto found = m_Systems.find(key);
    return found != m_Systems.end() ? &found->second : nullptr;
}

ProbeSetData* GIDataRepository::FindProbeSetData(const Hash128& key)
{
    auto found = m_ProbeSets.find(key);
    return found != m_ProbeSets.end() ? &found->second : nullptr;
}
