// Scene data set-up of the GI runtime manager: the kit is made to hold exactly the systems and
// probe sets the scenes' GI mapping asks for.
#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Camera/Lightmaps/RenderNodeLightmaps.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIModule.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/QuorlGPUTexture.h"
#include "Runtime/GI/Enlighten/QuorlGPUTextureUpdater.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/SceneManager/Scene.h"

namespace
{
// Null without lightmap settings; SyncWithSceneMapping then requests nothing, and all systems and
// probe sets are taken out.
const EnlightenSceneMapping* CurrentMapping()
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    return settings != nullptr ? &settings->GetEnlightenSceneMapping() : nullptr;
}

std::string Hex(const Hash128& hash)
{
    return Hash128ToHexString(hash);
}

// Hashes and GUIDs are the same 16 bytes, copied unchanged in both directions. That lets
// GIObjectRecord keep a kit GUID as a Hash128 and lets the mapping be searched by a system's GUID.
Hash128 ToHash(const GIKit::GeoGuid& guid)
{
    Hash128 hash;
    std::memcpy(hash.u64, guid.u64, 16);
    return hash;
}

GIKit::GeoGuid ToGuid(const Hash128& hash)
{
    return GIKit::GeoGuid::FromBytes(hash.u64);
}

Texture2D* FindLiveTexture(InstanceID id)
{
    return id != kInstanceIDNone ? PPtr<Texture2D>(id).Get() : nullptr;
}

// Creates the texture of the slot when it is missing.
Texture2D* EnsureAtlasTexture(AtlasTextures& atlas, int slot, int32_t size, int32_t type, const char* name)
{
    // The id can outlive its texture. Looking up the object, not just testing the id, makes a
    // destroyed texture be created anew.
    if (Texture2D* texture = FindLiveTexture(atlas.textures[slot]))
        return texture;
    Texture2D* texture = CreateGITexture(size, size, type, name);
    atlas.textures[slot] = texture->GetInstanceID();
    // Marks the new texture for upload by ApplyDirtyTextures, even if no system writes to it
    // before then.
    atlas.dirty[slot] = true;
    return texture;
}

uint8_t* TexelAddress(Texture2D& texture, int32_t x, int32_t y)
{
    PixelImageView pixels;
    if (!texture.GetImageView(pixels, 0, 0))
        return nullptr;
    // Texels are four bytes wide, so x = 10 lies 40 bytes into the row. Null when the texture
    // gives no image view, which AddSystem treats as a failed acquisition.
    return pixels.Row(y) + static_cast<size_t>(x) * 4;
}

void CopySystemTexture(const GIKit::GeoRGBXTexture& source, Texture2D& target, int32_t offsetX, int32_t offsetY)
{
    PixelImageView pixels;
    if (!target.GetImageView(pixels, 0, 0))
        return;
    // The copy is cut at the target's edge: a source 32 texels wide at offset 112 of a 128 texel
    // target copies 16. The offsets must lie inside the target, as a negative width would become a
    // huge byte count in the memcpy.
    const int32_t width = std::min<int32_t>(static_cast<int32_t>(source.GetWidth()), pixels.width - offsetX);
    const int32_t height = std::min<int32_t>(static_cast<int32_t>(source.GetHeight()), pixels.height - offsetY);
    // Source rows are stepped by the full source width, also when the copied part is narrower;
    // target rows come from the view, which knows its own pitch.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(pixels.Row(offsetY + y) + static_cast<size_t>(offsetX) * 4, source.GetTexels() + static_cast<size_t>(y) * source.GetWidth(),
                    static_cast<size_t>(width) * 4);
}
}

// Derives the scene's GI folder from its path, then syncs: levels/main.scene gives levels/GI/main.
// An unknown handle does nothing.
void EnlightenRuntimeManager::SceneLoaded(int32_t sceneHandle)
{
    const Scene* scene = GetSceneManager().FindSceneByHandle(sceneHandle);
    if (scene == nullptr)
        return;
    std::string path = scene->GetPath().c_str();
    // A scene with a build index takes its path from the build settings; the scene's own path
    // remains the fallback when there are none.
    if (scene->GetBuildIndex() != -1)
    {
        const BuildSettings* buildSettings = BuildSettings::Get();
        path = buildSettings != nullptr ? buildSettings->GetLevelPathName(scene->GetBuildIndex()).c_str() : path;
    }
    const std::string folder = JoinPath(JoinPath(GetParentPath(path), "GI"), StripPathExtension(GetLastPathComponent(path)));
    SyncWithSceneMapping(folder.c_str());
}

// Brings repository and kit in line with the current mapping. Missing data is loaded first because
// AddSystem and AddProbeSet read only from the repository. Unwanted objects leave the kit before
// their data is unloaded. The probe output and index must be ready before probe sets are added, as
// each set is given an address inside the output.
void EnlightenRuntimeManager::SyncWithSceneMapping(const char* dataFolder)
{
    const std::string folder = dataFolder != nullptr ? dataFolder : "";
    // Runs what is still queued, so that the steps below start from a kit without pending
    // commands.
    FlushUpdateManager();
    KeySet requestedSystems(kMemTempAlloc), requestedProbeSets(kMemTempAlloc);
    if (const EnlightenSceneMapping* mapping = CurrentMapping())
    {
        for (const EnlightenSystemInformation& system : mapping->GetSystems())
            requestedSystems.Append(system.radiositySystemHash);
        for (const Hash128& probeSet : mapping->GetProbesets())
            requestedProbeSets.Append(probeSet);
    }
    LoadMissingData(folder, requestedSystems, requestedProbeSets);
    ResizeProbeOutput(requestedProbeSets);
    // Rebuilt on each sync. Without light probes it stays empty, and AddProbeSet then refuses each
    // set silently.
    m_ProbeSetIndex.clear();
    if (m_LightProbes != nullptr)
        m_ProbeSetIndex = m_LightProbes->probeSetIndex;
    // Creation already adds what the repository has loaded; the syncs that follow only handle what
    // differs from the request.
    if (m_UpdateManager == nullptr)
        CreateUpdateManager();
    SyncSystems(requestedSystems, true);
    SyncProbeSets(requestedProbeSets, true);
    m_Repository.CommitAdded();
    // Comes after the syncs, which took these systems out of the kit; unloading earlier would free
    // data the kit still uses.
    m_Repository.UnloadSystemsNotIn(requestedSystems);
    m_Repository.UnloadProbeSetsNotIn(requestedProbeSets);
    // A second pass against what is really loaded, so that kit and repository hold the same set
    // after the unloading.
    SyncSystems(m_Repository.GetLoadedSystems(), true);
    SyncProbeSets(m_Repository.GetLoadedProbeSets(), true);
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    if (settings != nullptr && settings->GetGISettings().m_EnableRealtimeLightmaps)
    {
        RefreshAllMaterials();
        // A hash of all ones stands for no real environment, so the next UpdateEnvironment finds a
        // difference and sends it again.
        m_EnvironmentHash.u64[0] = m_EnvironmentHash.u64[1] = ~0ull;
    }
    // Comes last, because it reads the atlas textures that adding the systems created.
    PublishOutputTextures();
}

// Loads only what the repository does not have yet, so a scene that shares systems with the
// previous one reuses their data.
void EnlightenRuntimeManager::LoadMissingData(const std::string& folder, KeySet& systems, KeySet& probeSets)
{
    for (const Hash128& key : systems)
    {
        if (m_Repository.FindSystemData(key) != nullptr)
            continue;
        // The four results are stored before they are tested, so a failed part does not keep the
        // others from being loaded and one error covers them all. AddSystem later refuses a system
        // that has no core data.
        const bool workspace = m_Repository.LoadSystemInputWorkspace(folder, key);
        const bool visibility = m_Repository.LoadSystemVisibility(folder, key);
        const bool core = m_Repository.LoadSystemCoreData(folder, key);
        const bool material = m_Repository.LoadSystemMaterialData(folder, key);
        if (!workspace || !visibility || !core || !material)
            ErrorString(FormatString("Failed loading Enlighten system data for hash: 0x%s", Hex(key).c_str()));
    }
    for (const Hash128& key : probeSets)
    {
        if (m_Repository.FindProbeSetData(key) == nullptr)
            m_Repository.LoadProbeSetData(folder, key);
    }
}

void EnlightenRuntimeManager::ResizeProbeOutput(KeySet& requestedProbeSets)
{
    // A negative probe count is taken as zero, since the cast to size_t would turn it into a huge
    // one.
    const size_t probeCount = m_LightProbes != nullptr ? static_cast<size_t>(std::max(m_LightProbes->probeCount, 0)) : 0;
    if (probeCount == m_ProbeOutput.size() && requestedProbeSets.GetContentHash() == m_Repository.GetLoadedProbeSets().GetContentHash())
        return;
    // The kit's probe sets write into the records: they are taken out before the records move and
    // added again at their new addresses below.
    KeySet none(kMemTempAlloc);
    // Called with false, so the probe set data stays loaded for adding the sets again.
    SyncProbeSets(none, false);
    // The removals are only queued until this flush; the records may move once they have run.
    FlushUpdateManager();
    m_ProbeOutput.resize_initialized(probeCount, ProbeOutputRecord {}, false);
    // The resize keeps old values in the records that remain. They are cleared too, as a record
    // may now belong to another probe.
    std::fill(m_ProbeOutput.begin(), m_ProbeOutput.end(), ProbeOutputRecord {});
}

// Makes the kit hold exactly the requested systems, compared by data hash: with A and B held and B
// and C requested, A is removed, C is added and B is left alone. A system that fails to be added
// is not recorded, so the next sync that requests it tries again.
void EnlightenRuntimeManager::SyncSystems(KeySet& requested, bool unloadRemoved)
{
    SetDifference<Hash128, GIObjectRecord> difference;
    if (m_UpdateManager == nullptr || ObjectSet::Difference(m_SystemSet, requested, difference) == 0)
        return;
    // Removals are queued before additions, so a system whose data changed but whose GUID did not
    // leaves before its successor with that GUID arrives.
    for (const GIObjectRecord& record : difference.removed)
        RemoveSystem(record);
    size_t added = 0;
    for (const Hash128& dataHash : difference.added)
        added += AddSystem(dataHash) ? 1 : 0;
    // Sent once for the whole batch, and not at all when nothing was removed and no addition
    // succeeded.
    if (added > 0 || !difference.removed.empty())
        m_UpdateManager->EnqueueIntegerCommand(-1);
    for (const GIObjectRecord& record : difference.removed)
    {
        // The kit may use the system's data until its removal has run, so the queue is flushed
        // before the repository unloads it.
        m_UpdateManager->FlushCommands();
        if (unloadRemoved)
            m_Repository.UnloadSystem(record.dataHash);
    }
}

// Works like SyncSystems, on the probe sets. With unloadRemoved false the data stays in the
// repository, which ResizeProbeOutput and CreateUpdateManager need to add the sets again.
void EnlightenRuntimeManager::SyncProbeSets(KeySet& requested, bool unloadRemoved)
{
    SetDifference<Hash128, GIObjectRecord> difference;
    if (m_UpdateManager == nullptr || ObjectSet::Difference(m_ProbeSetSet, requested, difference) == 0)
        return;
    for (const GIObjectRecord& record : difference.removed)
        RemoveProbeSet(record);
    size_t added = 0;
    for (const Hash128& dataHash : difference.added)
        added += AddProbeSet(dataHash) ? 1 : 0;
    if (added > 0 || !difference.removed.empty())
        m_UpdateManager->EnqueueIntegerCommand(-1);
    for (const GIObjectRecord& record : difference.removed)
    {
        // As with systems, the queued removal must have run before the data goes.
        m_UpdateManager->FlushCommands();
        if (unloadRemoved)
            m_Repository.UnloadProbeSet(record.dataHash);
    }
}

void EnlightenRuntimeManager::RemoveSystem(const GIObjectRecord& record)
{
    const GIKit::GeoGuid guid = ToGuid(record.guid);
    auto found = m_Systems.find(guid);
    if (found != m_Systems.end())
    {
        // The solution space is reached through the system's pointer, so it is released before the
        // map entry that holds the pointer is erased.
        GIKit::CpuSystemSolutionSpace* space = found->second->GetSolutionSpace();
        m_UpdateManager->ReleaseSystemSolutionSpaces(&space, 1);
    }
    // The pointer in m_Systems is not owned: the kit destroys the system after this command, and
    // with it the system's atlas acquisitions are given back.
    m_UpdateManager->EnqueueRemoveSystem(GIKit::RemoveInfo { guid, 0 });
    m_ObjectDataHashes.erase(guid);
    m_Systems.erase(guid);
    m_SystemSet.Remove(record.dataHash);
}

// Allocates the system, hands it to the kit, acquires its two atlas outputs and gives it a
// solution space that writes there. The bookkeeping comes last, so a failure on the way leaves no
// entry in the sets and maps. Once the kit has taken the system, a failure must also queue its
// removal.
bool EnlightenRuntimeManager::AddSystem(const Hash128& dataHash)
{
    const std::string hex = Hex(dataHash);
    RadiosityData* data = m_Repository.FindSystemData(dataHash);
    if (data == nullptr || data->systemCore == nullptr)
    {
        WarningString(FormatString("Error adding Enlighten system data: %s. RadiosityData is missing.", hex.c_str()));
        return false;
    }
    GIKit::CpuSystem* allocated = m_UpdateManager->AllocateSystem(data->inputWorkspace, data->visibilityData, 1);
    if (allocated == nullptr)
    {
        ErrorString(FormatString("Error adding Enlighten system %s: Failed to allocate system.", hex.c_str()));
        return false;
    }
    // The cast is unchecked and relies on HLRTManager allocating AtlasedSystem objects.
    AtlasedSystem* system = static_cast<AtlasedSystem*>(allocated);
    const GIKit::GeoGuid guid = system->GetGuid();
    // A system the manager did not take is released here: removing it by GUID would remove
    // another system of that GUID.
    if (!m_UpdateManager->EnqueueAddSystem(system))
    {
        system->Release();
        ErrorString(FormatString("Error adding Enlighten system %s: Failed to add system to manager.", hex.c_str()));
        return false;
    }
    uint8_t* pixels[2] = { nullptr, nullptr };
    AtlasTextures* held = nullptr;
    int32_t acquisitions = 0;
    // Output 0 and output 1 each take one acquisition of the same atlas. The atlas is noted after
    // each call because a failing AcquireAtlasOutput may reset it to null on the system.
    for (int32_t index = 0; index < 2; ++index)
    {
        pixels[index] = AcquireAtlasOutput(guid, *system, index);
        if (system->GetAtlas() != nullptr)
        {
            held = system->GetAtlas();
            ++acquisitions;
        }
        if (pixels[index] == nullptr)
            break;
    }
    if (pixels[1] == nullptr)
    {
        // The system gives two acquisitions back when the kit destroys it: make what it holds match.
        if (system->GetAtlas() != nullptr)
            system->GetAtlas()->useCount.fetch_add(2 - acquisitions);
        else if (held != nullptr)
            held->useCount.fetch_sub(acquisitions);
        m_UpdateManager->EnqueueRemoveSystem(GIKit::RemoveInfo { guid, 0 });
        ErrorString(FormatString("Error adding Enlighten system %s: its atlas output is missing or outside its atlas.", hex.c_str()));
        return false;
    }
    // Used without null checks: a non-null second output means that AcquireAtlasOutput found the
    // mapping and the atlas for this GUID.
    const EnlightenSystemAtlasInformation* atlas = CurrentMapping()->GetSystemAtlas(ToHash(guid));
    // The row length is that of the atlas, not of the system's rectangle, so that the next output
    // row lands below the previous one. An atlas of 128 texels has rows of 512 bytes.
    const int32_t rowBytes = ComputeRowBytes(atlas->atlasSize, kTexFormatRGBA32);
    const int32_t width = static_cast<int32_t>(data->systemCore->GetOutputWidth());
    const int32_t height = static_cast<int32_t>(data->systemCore->GetOutputHeight());
    const int32_t colorSpace = GetActiveColorSpace();
    QuorlGPUTexture* irradiance = CreateQuorlGPUTexture(
        CreateQuorlGPUTextureUpdater(kGITextureIrradiance, rowBytes, pixels[0], width, height, colorSpace, 5, 0));
    QuorlGPUTexture* direction = CreateQuorlGPUTexture(
        CreateQuorlGPUTextureUpdater(kGITextureIrradiance, rowBytes, pixels[1], width, height, colorSpace, 5, 1));
    GIKit::CpuSystemSolutionSpace* space = m_UpdateManager->AllocateSystemSolutionSpace(data->systemCore, irradiance, direction, 6);
    if (space == nullptr)
    {
        ErrorString(FormatString("Error adding Enlighten system %s: Failed to allocate system solution space.", hex.c_str()));
        // Without a solution space the two output textures are still held by this method alone.
        if (irradiance != nullptr)
            irradiance->Release();
        if (direction != nullptr)
            direction->Release();
        // Recorded nowhere else: the kit must not keep it.
        m_UpdateManager->EnqueueRemoveSystem(GIKit::RemoveInfo { guid, 0 });
        return false;
    }
    system->SetSolutionSpace(space);
    // Addressed by GUID and queued after the addition, so the system is known to the kit when the
    // command runs. All systems and probe sets share the one environment GUID.
    m_UpdateManager->EnqueueCommand(new GIKit::SetParameterCommand<GIKit::BaseSystem, GIKit::GeoGuid>(
        guid, &GIKit::BaseSystem::SetEnvironmentId, m_EnvironmentGuid));
    m_SystemSet.Append(GIObjectRecord { dataHash, ToHash(guid) });
    m_Systems[guid] = system;
    m_ObjectDataHashes[guid] = dataHash;
    // A new system has no rendered albedo or emission from this manager yet; the queue gets it a
    // material refresh.
    InsertPendingSystem(m_PendingMaterialRefresh, guid);
    return true;
}

void EnlightenRuntimeManager::RemoveProbeSet(const GIObjectRecord& record)
{
    const GIKit::GeoGuid guid = ToGuid(record.guid);
    m_UpdateManager->EnqueueRemoveProbeSet(GIKit::RemoveInfo { guid, 0 });
    m_ObjectDataHashes.erase(guid);
    m_ProbeSets.erase(guid);
    m_ProbeSetSet.Remove(record.dataHash);
}

// Returns false silently for a set without a probe index, which is normal when no light probes are
// given; the other failures are reported.
bool EnlightenRuntimeManager::AddProbeSet(const Hash128& dataHash)
{
    const std::string hex = Hex(dataHash);
    ProbeSetData* data = m_Repository.FindProbeSetData(dataHash);
    if (data == nullptr || data->radProbeSetCore == nullptr)
    {
        WarningString(FormatString("Error adding Enlighten probeset %s: Data not available.", hex.c_str()));
        return false;
    }
    auto index = m_ProbeSetIndex.find(dataHash);
    if (index == m_ProbeSetIndex.end())
        return false;
    const uint32_t count = data->positions != nullptr ? static_cast<uint32_t>(data->positions->positions.size()) : 0;
    // The probe set's outputs must lie inside the probe output.
    if (index->second < 0 || static_cast<size_t>(index->second) + count > m_ProbeOutput.size())
    {
        ErrorString(FormatString("Error adding Enlighten probe set: Failed to allocate probe set %s.", hex.c_str()));
        return false;
    }
    // The kit keeps writing to this address, so m_ProbeOutput must not be resized while the set is
    // in the kit. An empty set gets null pointers, as its index may be one past the last record.
    GIKit::BaseProbeSet* probeSet = m_UpdateManager->AllocateProbeSet(
        data->radProbeSetCore, 0, count > 0 ? data->positions->positions.data() : nullptr, count, 9,
        count > 0 ? m_ProbeOutput[static_cast<size_t>(index->second)].coefficients : nullptr);
    if (probeSet == nullptr)
    {
        ErrorString(FormatString("Error adding Enlighten probe set: Failed to allocate probe set %s.", hex.c_str()));
        return false;
    }
    const GIKit::GeoGuid guid = probeSet->GetGuid();
    // A set the kit refused is still owned here and is released directly; after success it can
    // only be removed through a command.
    if (!m_UpdateManager->EnqueueAddProbeSet(probeSet))
    {
        probeSet->Release();
        ErrorString(FormatString("Error adding Enlighten probe set: Failed to add probe set %s to update manager.", hex.c_str()));
        return false;
    }
    m_UpdateManager->EnqueueCommand(new GIKit::SetParameterCommand<GIKit::BaseProbeSet, GIKit::GeoGuid>(
        guid, &GIKit::BaseProbeSet::SetEnvironmentId, m_EnvironmentGuid));
    m_ProbeSets[guid] = probeSet;
    m_ObjectDataHashes[guid] = dataHash;
    m_ProbeSetSet.Append(GIObjectRecord { dataHash, ToHash(guid) });
    return true;
}

// Finds the system's rectangle in the mapping, takes one acquisition of its atlas and returns the
// address of the rectangle's first texel. AddSystem calls it for index 0 and then 1, and balances
// the count when a call fails.
uint8_t* EnlightenRuntimeManager::AcquireAtlasOutput(const GIKit::GeoGuid& guid, AtlasedSystem& system, int32_t index)
{
    const EnlightenSceneMapping* mapping = CurrentMapping();
    const EnlightenSystemInformation* info = mapping != nullptr ? mapping->FindSystemRecordByInputHash(ToHash(guid)) : nullptr;
    const EnlightenSystemAtlasInformation* atlasInfo = info != nullptr ? mapping->GetSystemAtlas(info) : nullptr;
    RadiosityData* data = info != nullptr ? m_Repository.FindSystemData(info->radiositySystemHash) : nullptr;
    // The kit writes the whole output rectangle: it must lie inside the atlas.
    const bool fits = atlasInfo != nullptr && data != nullptr && data->systemCore != nullptr && info->atlasOffsetX >= 0 &&
                      info->atlasOffsetY >= 0 && atlasInfo->atlasSize > 0 &&
                      static_cast<int64_t>(info->atlasOffsetX) + data->systemCore->GetOutputWidth() <= atlasInfo->atlasSize &&
                      static_cast<int64_t>(info->atlasOffsetY) + data->systemCore->GetOutputHeight() <= atlasInfo->atlasSize;
    // The sums are made in 64 bits, so large offsets cannot overflow. In an atlas of 128, offset
    // 96 with width 32 ends at exactly 128 and fits; offset 97 does not.
    if (!fits)
    {
        system.SetAtlas(nullptr);
        return nullptr;
    }
    // A reference into the map: the first system of an atlas hash inserts a null entry, which is
    // filled here and found by later systems. The call that creates the record does not raise the
    // use count; later calls do.
    AtlasTextures*& atlas = m_Atlases[atlasInfo->atlasHash];
    if (atlas == nullptr)
        atlas = QUORL_NEW(AtlasTextures, kMemGI);
    else
        atlas->useCount.fetch_add(1);
    const int slot = index == 1 ? 1 : 0;
    Texture2D* output = EnsureAtlasTexture(*atlas, slot, atlasInfo->atlasSize, kGITextureIrradiance, "Quorl GI SystemTex RGBM");
    // Texture 2 is not written by the kit's output updaters: its texels are copied here from the
    // system's stored texture, once per added system and along with the second output.
    if (index == 1)
    {
        Texture2D* directionality =
            EnsureAtlasTexture(*atlas, 2, atlasInfo->atlasSize, kGITextureDirectionality, "Quorl GI SystemTex Directionality");
        if (data->rgbxTexture != nullptr)
            CopySystemTexture(*data->rgbxTexture, *directionality, info->atlasOffsetX, info->atlasOffsetY);
        atlas->dirty[2] = true;
    }
    // Set before the address is computed, so that the system holds the atlas even when the result
    // is null; AddSystem's count correction depends on it.
    system.SetAtlas(atlas);
    return TexelAddress(*output, info->atlasOffsetX, info->atlasOffsetY);
}

void EnlightenRuntimeManager::PublishOutputTextures()
{
    LightmapSettings* settings = LightmapSettings::GetIfExists();
    if (settings == nullptr)
        return;
    const EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    std::vector<DynamicLightmapTextures> textures;
    for (const EnlightenSystemAtlasInformation& atlas : mapping.GetSystemAtlases())
    {
        DynamicLightmapTextures ids;
        const std::vector<EnlightenSystemInformation>& systems = mapping.GetSystems();
        // An index below zero or past the end of the list means that the atlas has no system to
        // look up its textures by.
        const EnlightenSystemInformation* system =
            atlas.firstSystemId >= 0 && static_cast<size_t>(atlas.firstSystemId) < systems.size() ? &systems[static_cast<size_t>(atlas.firstSystemId)]
                                                                                                   : nullptr;
        if (system != nullptr)
        {
            Texture2D* output[3];
            // All systems of an atlas share its textures, so asking the first one is enough.
            for (int i = 0; i < 3; ++i)
                output[i] = GetSystemTexture(system->radiositySystemHash, i);
            if (output[0] == nullptr)
                WarningString(FormatString("GI output for inputsystem: %s (%s) is missing.", Hex(system->inputSystemHash).c_str(),
                                           Hex(system->radiositySystemHash).c_str()));
            ids.lightmap = output[0] != nullptr ? output[0]->GetTextureID() : GpuTextureId();
            ids.directionality = output[1] != nullptr ? output[1]->GetTextureID() : GpuTextureId();
            ids.normal = output[2] != nullptr ? output[2]->GetTextureID() : GpuTextureId();
        }
        // Also added when empty, so that the position in the list remains the index of the atlas
        // in the mapping.
        textures.push_back(ids);
    }
    settings->SetRealtimeGITextures(textures.data(), textures.size());
}
