// The GI runtime manager's per-frame step: the kit's inputs brought up to date, its frame run and
// its output applied.
#include <cstring>

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include "Runtime/GI/Enlighten/GIInputHashes.h"
#include "Runtime/GI/Enlighten/GILightRecords.h"
#include "Runtime/GI/Enlighten/GIObjectLookups.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"

namespace
{
constexpr int32_t kEnvironmentFaces = 6;
constexpr int32_t kEnvironmentTexelBytes = 16;

const GISettings* ActiveGISettings()
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    return settings != nullptr ? &settings->GetGISettings() : nullptr;
}

// The zero hash stands for "no environment", which UpdateEnvironment turns into a removal.
Hash128 CurrentEnvironmentHash()
{
    const GISettings* gi = ActiveGISettings();
    const RenderSettings* settings = RenderSettings::Get();
    if (gi == nullptr || !gi->UsesRealtimeEnvironmentLighting() || settings == nullptr)
        return Hash128();
    return ComputeEnvironmentHash(*settings);
}
}

// One frame runs in a fixed order: inputs are queued, the kit's update runs, then its output is
// applied. Materials come before albedo uploads because a refreshed system joins the upload set in
// the same frame.
void EnlightenRuntimeManager::Update()
{
    const GISettings* gi = ActiveGISettings();
    if (gi == nullptr || !gi->m_EnableRealtimeLightmaps || m_UpdateManager == nullptr)
        return;
    // Done before anything is queued, so that this frame's commands go to the manager that will
    // run them.
    if (ComputeWorkerThreadCount(m_ProcessorCount) != m_WorkerThreadCount)
        CreateUpdateManager();
    // Leaving here keeps both pending sets and the stored hashes as they are, so the work is
    // picked up in a later frame.
    if (m_UpdateManager->IsWorkerBusy())
        return;
    for (const GIKit::GeoGuid& system : m_PendingMaterialRefresh)
    {
        if (RefreshSystemMaterials(system))
            InsertPendingSystem(m_PendingAlbedoUpload, system);
    }
    m_PendingMaterialRefresh.clear();
    UpdateEnvironment();
    UpdateLights();
    SyncWorkerProperties(false);
    for (const GIKit::GeoGuid& system : m_PendingAlbedoUpload)
    {
        // A failed system is reported and then dropped by the clear below; it is not tried again
        // until something inserts it anew.
        if (!IssueAlbedoUpdate(system))
            ErrorString("Failed to issue albedo update.");
    }
    m_PendingAlbedoUpload.clear();
    m_UpdateManager->Update();
    ApplyDirtyTextures();
    ReleaseUnusedAtlases();
}

void EnlightenRuntimeManager::UpdateEnvironment()
{
    const Hash128 hash = CurrentEnvironmentHash();
    // Also the way out when there was no environment and there still is none.
    if (hash == m_EnvironmentHash)
        return;
    const RenderSettings* settings = RenderSettings::Get();
    if (!hash.IsValid() || settings == nullptr)
        EnqueueRemoveEnvironment();
    else
    {
        // In bytes: a resolution of 32 gives 32 x 32 x 6 x 16 = 98304.
        const int32_t size = m_EnvironmentResolution * m_EnvironmentResolution * kEnvironmentFaces * kEnvironmentTexelBytes;
        float* buffer = EnvironmentBufferOfSize(size);
        // Without a buffer or a capture the old environment is removed rather than left standing.
        if (buffer != nullptr && CaptureEnvironment(*settings, m_EnvironmentResolution, buffer))
            m_UpdateManager->EnqueueSetEnvironment(GIKit::UpdateEnvironmentInfo { m_EnvironmentGuid, m_EnvironmentResolution, buffer });
        else
            EnqueueRemoveEnvironment();
    }
    m_UpdateManager->EnqueueMarkAllChanged();
    // Stored whatever the outcome, so a failed capture is not repeated until the hash changes.
    m_EnvironmentHash = hash;
}

void EnlightenRuntimeManager::EnqueueRemoveEnvironment()
{
    m_UpdateManager->EnqueueRemoveEnvironment(m_EnvironmentGuid);
}

float* EnlightenRuntimeManager::EnvironmentBufferOfSize(int32_t size)
{
    if (m_EnvironmentBuffer != nullptr && m_EnvironmentBufferSize == size)
        return m_EnvironmentBuffer;
    if (m_EnvironmentBuffer != nullptr)
        QUORL_FREE(kMemGI, m_EnvironmentBuffer);
    m_EnvironmentBuffer = static_cast<float*>(QUORL_MALLOC_ALIGNED(kMemGI, static_cast<size_t>(size), 16));
    // A failed allocation records size 0 beside the null pointer, so the next call allocates
    // again.
    m_EnvironmentBufferSize = m_EnvironmentBuffer != nullptr ? size : 0;
    return m_EnvironmentBuffer;
}

// A light is identified by its content hash, so there is no "changed" case: a light whose
// intensity moves shows up as its old hash removed and its new hash added. An unchanged scene ends
// at the comparison of the two sets.
void EnlightenRuntimeManager::UpdateLights()
{
    dynamic_array<Light*> lights(kMemTempAlloc);
    GatherGILights(lights, kGIRealtimeBakeMask);
    HashKeyedSet<GILightRecord> current(kMemTempAlloc);
    // Lights with equal hashes share a key, so the set keeps one record for them.
    for (Light* light : lights)
        current.Append(GILightRecord { ComputeLightHash(*light), light->GetInstanceID() });
    SetDifference<GILightRecord, GILightRecord> difference;
    // The set already sent is passed as the current one and this frame's as the target, so
    // "removed" holds what the kit should drop and "added" what it lacks.
    if (HashKeyedSet<GILightRecord>::Difference(m_LightSet, current, difference) == 0)
        return;
    dynamic_array<Hash128> removed(kMemTempAlloc);
    for (const GILightRecord& record : difference.removed)
    {
        m_UpdateManager->EnqueueRemoveLight(GIKit::GeoGuid::FromBytes(record.hash.u64));
        removed.push_back(record.hash);
    }
    // The set is keyed by the hash at the start of each record, so bare hashes are enough here.
    m_LightSet.RemoveMany(removed.data(), removed.size());
    for (const GILightRecord& record : difference.added)
    {
        // Recorded even if UpdateLight then sends nothing, as for bounce intensity 0; otherwise
        // that light would count as new in every frame.
        m_LightSet.Append(record);
        if (const Light* light = FindLightByInstanceID(record.instanceID))
            UpdateLight(record, *light, GetFalloffTable(), m_UpdateManager);
    }
}

bool EnlightenRuntimeManager::IssueAlbedoUpdate(const GIKit::GeoGuid& system)
{
    RadiosityData* data = m_Repository.FindSystemData(GetDataHash(system));
    if (data == nullptr)
        return false;
    GIKit::AlbedoBuffer* albedo = data->GetAlbedoBuffer();
    GIKit::EmissiveBuffer* emissive = data->GetEmissiveBuffer();
    GIKit::DynamicMaterialWorkspace* workspace = data->GetDynamicMaterialWorkspace();
    if (albedo == nullptr || emissive == nullptr || workspace == nullptr || data->materialData == nullptr)
        return false;
    // Both buffers are brought up to date before the command that hands them over is queued.
    GIKit::UpdateAlbedoBuffer(workspace, data->materialData, albedo);
    GIKit::UpdateEmissiveBuffer(workspace, data->materialData, emissive);
    GIKit::SystemAlbedoData albedoData;
    albedoData.m_AlbedoBuffer = albedo;
    albedoData.m_EmissiveBuffer = emissive;
    // The command carries pointers to the buffers, not their contents, so the system's data must
    // outlive its execution.
    m_UpdateManager->EnqueueCommand(
        new GIKit::SetParameterCommand<GIKit::CpuSystem, GIKit::SystemAlbedoData>(system, &GIKit::CpuSystem::SetAlbedoData, albedoData));
    return true;
}
