/*
 * Sets up, resets and tears down the kit's update manager and looks after the atlas textures its
 * systems write into. CreateUpdateManager empties the old manager, replaces it and adds the loaded
 * systems and probe sets again; Reset takes everything out and frees the atlases. An atlas record
 * is shared by systems through its use count, and its textures are destroyed only when that count
 * is zero. Records that are still in use at a reset wait in the retired list until
 * ReleaseUnusedAtlases or the destructor frees them.
 */
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"

#include <algorithm>

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/GI/Enlighten/GILightRecords.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/PPtr.h"

namespace
{
const GISettings* CurrentGISettings()
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    return settings != nullptr ? &settings->GetGISettings() : nullptr;
}

Texture2D* FindTexture(InstanceID id)
{
    return id != kInstanceIDNone ? PPtr<Texture2D>(id).Get() : nullptr;
}
}

EnlightenRuntimeManager::EnlightenRuntimeManager() : m_ProcessorCount(GetProcessorCount())
{
}

EnlightenRuntimeManager::~EnlightenRuntimeManager()
{
    // Reset needs the update manager to take the systems out, so it runs before the manager is
    // released.
    Reset();
    if (m_UpdateManager != nullptr)
    {
        m_UpdateManager->Release();
        m_UpdateManager = nullptr;
    }
    // The kit destroyed its last systems with the update manager: their acquisitions are back.
    for (AtlasTextures* atlas : m_RetiredAtlases)
    {
        if (ReleaseAtlasTextures(*atlas))
            FreeAtlas(atlas);
    }
    m_RetiredAtlases.clear();
    // The buffer and the falloff table go last, when no update manager is left that could read
    // them.
    if (m_EnvironmentBuffer != nullptr)
        QUORL_FREE(kMemGI, m_EnvironmentBuffer);
    GIKit::KitDelete(m_FalloffTable);
}

int32_t EnlightenRuntimeManager::WorkerThreadCountFor(int32_t processorCount, float usage)
{
    // Usage outside 0 to 100 is clamped and the product is cut down, with one thread as the
    // minimum: 16 processors at 25 percent give 4 threads, 6 at 25 percent give 1.5 and so 1.
    const float fraction = std::clamp(usage / 100.0f, 0.0f, 1.0f);
    const int32_t count = std::min(static_cast<int32_t>(static_cast<float>(processorCount) * fraction), processorCount);
    return count < 2 ? 1 : count;
}

int32_t EnlightenRuntimeManager::ComputeWorkerThreadCount(int32_t processorCount) const
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    return WorkerThreadCountFor(processorCount, settings != nullptr ? static_cast<float>(settings->GetRuntimeCPUUsage()) : 25.0f);
}

void EnlightenRuntimeManager::SyncWorkerProperties(bool force)
{
    const GISettings* gi = CurrentGISettings();
    const float bounceScale = gi != nullptr ? gi->m_BounceScale : 1.0f;
    const float outputScale = gi != nullptr ? gi->m_IndirectOutputScale : 1.0f;
    const float coherence = gi != nullptr ? gi->m_TemporalCoherenceThreshold : 1.0f;
    GIKit::UpdateManagerWorkerProperties& properties = m_WorkerProperties;
    // Unchanged values are not sent again. A new update manager knows none of them, which is why
    // CreateUpdateManager passes force.
    if (!force && properties.m_ForceResend == 0 && properties.m_State == 2 && properties.m_BounceScale == bounceScale &&
        properties.m_IndirectOutputScale == outputScale && properties.m_TemporalCoherenceThreshold == coherence)
        return;
    properties.m_ConvergenceThreshold = 0.2f;
    properties.m_ForceResend = 0;
    properties.m_BounceScale = bounceScale;
    properties.m_IndirectOutputScale = outputScale;
    properties.m_TemporalCoherenceThreshold = coherence;
    properties.m_State = 2;
    // Without an update manager the values are only stored; the forced call after its creation
    // sends them.
    if (m_UpdateManager == nullptr)
        return;
    m_UpdateManager->EnqueueWorkerProperties(properties);
    m_UpdateManager->EnqueueIntegerCommand(-1);
}

Hash128 EnlightenRuntimeManager::GetDataHash(const GIKit::GeoGuid& guid) const
{
    auto found = m_ObjectDataHashes.find(guid);
    return found != m_ObjectDataHashes.end() ? found->second : Hash128();
}

// Goes from the radiosity hash to the system's GUID, from there to the system and its atlas, and
// then to the live texture. Null when a link is missing, also for a texture that was destroyed
// meanwhile.
Texture2D* EnlightenRuntimeManager::GetSystemTexture(const Hash128& radiosityHash, int32_t index)
{
    const GIObjectRecord* record = m_SystemSet.Find(radiosityHash);
    if (record == m_SystemSet.end() || index < 0 || index >= AtlasTextures::kTextureCount)
        return nullptr;
    auto system = m_Systems.find(GIKit::GeoGuid::FromBytes(&record->guid));
    if (system == m_Systems.end() || system->second->GetAtlas() == nullptr)
        return nullptr;
    return FindTexture(system->second->GetAtlas()->textures[index]);
}

GIKit::LightFalloffTable& EnlightenRuntimeManager::GetFalloffTable()
{
    // Built on first use and kept until the destructor, so the returned reference stays valid as
    // long as the manager lives.
    if (m_FalloffTable == nullptr)
    {
        m_FalloffTable = GIKit::KitNew<GIKit::LightFalloffTable>("LightFalloffTable");
        FillGIFalloffTable(*m_FalloffTable);
    }
    return *m_FalloffTable;
}

void EnlightenRuntimeManager::SetCommandRecorder(std::vector<GIKit::MultithreadCpuUpdateManager::ExecutedCommand>* recorder)
{
    m_Recorder = recorder;
    if (m_UpdateManager != nullptr)
        m_UpdateManager->SetCommandRecorder(recorder);
}

void EnlightenRuntimeManager::FlushUpdateManager()
{
    if (m_UpdateManager != nullptr)
        m_UpdateManager->FlushCommands();
}

void EnlightenRuntimeManager::CreateUpdateManager()
{
    // The data must stay loaded here: the syncs at the end add the systems and probe sets again
    // from the repository.
    RemoveAll(false);
    if (m_UpdateManager != nullptr)
    {
        // The queued removals have to run before the worker stops and the manager goes.
        m_UpdateManager->FlushCommands();
        m_UpdateManager->StopWorkerThread();
        m_UpdateManager->Release();
        m_UpdateManager = nullptr;
    }
    // The new manager holds no lights and no environment. Forgetting what was sent to the old one
    // makes the next comparison find them changed.
    m_LightSet.Clear();
    m_EnvironmentHash = Hash128();
    m_WorkerThreadCount = ComputeWorkerThreadCount(m_ProcessorCount);

    GIKit::UpdateManagerProperties properties;
    properties.m_ThreadGroup = QUORL_NEW(HLRTThreadGroup, kMemGI, m_WorkerThreadCount);
    // A run that must repeat solves each frame when it is enqueued, on the main thread, so its
    // output reaches the textures at the same frame every time.
    properties.m_RunSynchronously = IsDeterministicRun() ? 1 : 0;
    m_UpdateManager = GIKit::KitNew<HLRTManager>("HLRTManager (properties)", properties);
    // Set before the first command is queued, so the recorder sees the set-up commands too.
    m_UpdateManager->SetCommandRecorder(m_Recorder);
    SyncWorkerProperties(true);
    SyncSystems(m_Repository.GetLoadedSystems(), true);
    SyncProbeSets(m_Repository.GetLoadedProbeSets(), true);
}

void EnlightenRuntimeManager::RemoveAll(bool unload)
{
    if (m_UpdateManager == nullptr)
        return;
    // Syncing against an empty set removes everything the kit holds.
    KeySet none(kMemTempAlloc);
    SyncSystems(none, unload);
    SyncProbeSets(none, unload);
}

void EnlightenRuntimeManager::Reset()
{
    RemoveAll(true);
    if (m_UpdateManager != nullptr)
    {
        // Gives the kit a chance to destroy the removed systems, which hand back their atlas
        // acquisitions, before the use counts are tested below.
        m_UpdateManager->Update();
        m_UpdateManager->FlushCommands();
    }
    m_PendingMaterialRefresh.clear();
    m_PendingAlbedoUpload.clear();
    for (auto& entry : m_Atlases)
    {
        if (ReleaseAtlasTextures(*entry.second))
            FreeAtlas(entry.second);
        else
            m_RetiredAtlases.push_back(entry.second);
    }
    // Each record was freed or moved to the retired list above, so the map no longer owns any.
    m_Atlases.clear();
    m_LightSet.Clear();
    m_EnvironmentHash = Hash128();
}

void EnlightenRuntimeManager::ApplyDirtyTextures()
{
    for (auto& entry : m_Atlases)
    {
        AtlasTextures& atlas = *entry.second;
        for (int i = 0; i < AtlasTextures::kTextureCount; ++i)
        {
            if (!atlas.dirty[i])
                continue;
            // Cleared before the upload, so that a mark set during Apply is kept for the next
            // call.
            atlas.dirty[i] = false;
            if (Texture2D* texture = FindTexture(atlas.textures[i]))
                texture->Apply(false, false);
        }
    }
}

void EnlightenRuntimeManager::ReleaseUnusedAtlases()
{
    for (auto it = m_Atlases.begin(); it != m_Atlases.end();)
    {
        AtlasTextures* atlas = it->second;
        // The use count is tested first because ReleaseAtlasTextures reports an error for an atlas
        // in use, which is the normal state here.
        if (atlas->useCount.load() == 0 && atlas->releaseCount.load() == 0 && ReleaseAtlasTextures(*atlas))
        {
            FreeAtlas(atlas);
            it = m_Atlases.erase(it);
        }
        else
            ++it;
    }
    // Retired records go once the kit gave their last acquisition back.
    auto unused = std::partition(m_RetiredAtlases.begin(), m_RetiredAtlases.end(), [](AtlasTextures* a) { return a->useCount.load() > 0; });
    // The partition moved the records in use to the front: use counts 2, 0, 1 leave two records
    // before this point and one to free.
    for (auto it = unused; it != m_RetiredAtlases.end(); ++it)
    {
        ReleaseAtlasTextures(**it);
        FreeAtlas(*it);
    }
    m_RetiredAtlases.erase(unused, m_RetiredAtlases.end());
}

bool EnlightenRuntimeManager::ReleaseAtlasTextures(AtlasTextures& atlas)
{
    if (atlas.useCount.load() > 0)
    {
        ErrorString("Attempting to release atlas texture that is in use. Cannot release texture.");
        return false;
    }
    for (InstanceID& id : atlas.textures)
    {
        if (FindTexture(id) != nullptr)
            DestroyObjectByInstanceID(id);
        // With the id cleared, a second release finds nothing to destroy.
        id = kInstanceIDNone;
    }
    return true;
}

void EnlightenRuntimeManager::FreeAtlas(AtlasTextures* atlas)
{
    QUORL_DELETE(atlas, kMemGI);
}
