#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/GIKit/UpdateManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GI/Enlighten/AtlasTextures.h"
#include "Runtime/GI/Enlighten/GIDataRepository.h"
#include "Runtime/GI/Enlighten/HashKeyedSet.h"
#include "Runtime/Objects/IEnlighten.h"
#include "Runtime/Objects/ObjectTypes.h"

class AtlasedSystem;
struct ColorRGBAf;
class EnlightenSceneMapping;
class HLRTManager;
class Texture2D;

// Inserts the system into an ascending queue of systems unless it is there already.
void InsertPendingSystem(std::vector<GIKit::GeoGuid>& queue, const GIKit::GeoGuid& system);

// One light probe's L2 spherical harmonics: nine coefficients for each of three channels.
struct ProbeOutputRecord
{
    float coefficients[27];
};

// The scene's light probes as the GI sees them: their count and, per probe set, the index of its
// first probe.
struct GILightProbes
{
    int32_t probeCount = 0;
    std::map<Hash128, int32_t, GIKeyLess> probeSetIndex;
};

// The engine's one realtime GI runtime: owns the kit's update manager and the GI data
// repository, keeps what the kit holds (systems, probe sets, atlas textures, lights, environment)
// in step with the scenes' GI mapping, and hands the kit's output to the lightmap settings. Main
// thread only; the kit's worker threads write the output textures and the probe output.
class EnlightenRuntimeManager : public IEnlighten
{
public:
    using KeySet = HashKeyedSet<Hash128>;

    EnlightenRuntimeManager();
    ~EnlightenRuntimeManager() override;

    void SceneLoaded(int32_t sceneHandle) override;
    void SyncWithSceneMapping(const char* dataFolder) override;
    void RefreshAllMaterials() override;
    // Changes the emission colour of the renderer's material in place (gamma colour); the
    // renderer's system is queued for the next albedo upload. False outside the scene mapping.
    bool UpdateRendererEmission(Renderer& renderer, const Vector4f& emission) override;
    // Queues the renderer's system for a material re-render; false when it has none.
    bool RendererMaterialsChanged(InstanceID renderer) override;

    // The per-frame step the player loop's GI hook runs: environment, lights, worker properties
    // and albedo uploads sent when they changed, the kit's frame run, its output applied and
    // unused atlases released. Skipped while the kit's worker is busy.
    void Update();
    // Sends the environment when its hash changed: its capture, or its removal.
    void UpdateEnvironment();
    // Sends the removals and additions of the realtime GI lights since the last call.
    void UpdateLights();
    // Re-renders the system's albedo and emission and rebuilds its kit buffers from them; on
    // success the system is queued for the albedo upload.
    bool RefreshSystemMaterials(const GIKit::GeoGuid& system);
    // Hands the system's albedo and emissive buffers to the kit; false when any is missing.
    bool IssueAlbedoUpdate(const GIKit::GeoGuid& system);
    // The material's emissive colour (gamma) set in the system's dynamic material workspace and
    // the emissive buffer rebuilt from the emissive texture.
    static bool SetEmissiveColour(const GIKit::GeoGuid& material, RadiosityData* data, const ColorRGBAf& colour);

    int32_t ComputeWorkerThreadCount(int32_t processorCount) const;
    // usage in percent of the processors; 25 without lightmap settings.
    static int32_t WorkerThreadCountFor(int32_t processorCount, float usage);
    void SyncWorkerProperties(bool force);
    Hash128 GetDataHash(const GIKit::GeoGuid& guid) const;
    Texture2D* GetSystemTexture(const Hash128& radiosityHash, int32_t index);
    GIKit::LightFalloffTable& GetFalloffTable();
    void Reset();
    void RemoveAll(bool unload);
    void CreateUpdateManager();
    // The address of the system's first output texel in its atlas texture, or null.
    uint8_t* AcquireAtlasOutput(const GIKit::GeoGuid& guid, AtlasedSystem& system, int32_t index);
    void PublishOutputTextures();

    // Where light probes come from; none in this build unless a caller gives them.
    void SetLightProbes(const GILightProbes* probes) { m_LightProbes = probes; }
    // Test mode: the kit records each executed command, also across re-created update managers.
    void SetCommandRecorder(std::vector<GIKit::MultithreadCpuUpdateManager::ExecutedCommand>* recorder);

    HLRTManager* GetUpdateManager() const { return m_UpdateManager; }
    GIDataRepository& GetRepository() { return m_Repository; }
    int32_t GetWorkerThreadCount() const { return m_WorkerThreadCount; }
    const GIKit::UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }
    size_t GetSystemCount() const { return m_Systems.size(); }
    size_t GetProbeSetCount() const { return m_ProbeSets.size(); }
    const std::map<Hash128, AtlasTextures*, GIKeyLess>& GetAtlases() const { return m_Atlases; }
    size_t GetRetiredAtlasCount() const { return m_RetiredAtlases.size(); }
    const dynamic_array<ProbeOutputRecord>& GetProbeOutput() const { return m_ProbeOutput; }
    const std::vector<GIKit::GeoGuid>& GetPendingMaterialRefresh() const { return m_PendingMaterialRefresh; }
    const std::vector<GIKit::GeoGuid>& GetPendingAlbedoUpload() const { return m_PendingAlbedoUpload; }
    size_t GetLightCount() const { return m_LightSet.size(); }
    int32_t GetEnvironmentResolution() const { return m_EnvironmentResolution; }
    Hash128 GetEnvironmentHash() const { return m_EnvironmentHash; }
    // The processor count the worker count is computed from (read at construction).
    void SetProcessorCount(int32_t count) { m_ProcessorCount = count; }

private:
    using ObjectSet = HashKeyedSet<GIObjectRecord>;

    void SyncSystems(KeySet& requested, bool unloadRemoved);
    void SyncProbeSets(KeySet& requested, bool unloadRemoved);
    void RemoveSystem(const GIObjectRecord& record);
    bool AddSystem(const Hash128& dataHash);
    void RemoveProbeSet(const GIObjectRecord& record);
    bool AddProbeSet(const Hash128& dataHash);
    void LoadMissingData(const std::string& folder, KeySet& systems, KeySet& probeSets);
    void ResizeProbeOutput(KeySet& requestedProbeSets);
    // Destroys the record's textures; refused (with an error) while it is in use.
    bool ReleaseAtlasTextures(AtlasTextures& atlas);
    void FreeAtlas(AtlasTextures* atlas);
    void ApplyDirtyTextures();
    void ReleaseUnusedAtlases();
    void FlushUpdateManager();
    void EnqueueRemoveEnvironment();
    // The environment buffer of the size, reused when it has it; null when it cannot be allocated.
    float* EnvironmentBufferOfSize(int32_t size);

    std::vector<GIKit::GeoGuid> m_PendingMaterialRefresh;
    std::vector<GIKit::GeoGuid> m_PendingAlbedoUpload;
    GIDataRepository m_Repository;
    int32_t m_WorkerThreadCount = 1;
    HLRTManager* m_UpdateManager = nullptr;
    GIKit::UpdateManagerWorkerProperties m_WorkerProperties;
    std::map<GIKit::GeoGuid, Hash128> m_ObjectDataHashes;
    std::map<GIKit::GeoGuid, AtlasedSystem*> m_Systems;
    std::map<Hash128, AtlasTextures*, GIKeyLess> m_Atlases;
    HashKeyedSet<GILightRecord> m_LightSet;
    std::map<GIKit::GeoGuid, GIKit::BaseProbeSet*> m_ProbeSets;
    dynamic_array<ProbeOutputRecord> m_ProbeOutput { kMemDynamicArray };
    ObjectSet m_SystemSet;
    ObjectSet m_ProbeSetSet;
    Hash128 m_EnvironmentHash;
    int32_t m_EnvironmentResolution = 8;
    float* m_EnvironmentBuffer = nullptr;
    int32_t m_EnvironmentBufferSize = 0;
    GIKit::GeoGuid m_EnvironmentGuid = GIKit::GeoGuid::FromWords(0, 8);
    int32_t m_ProcessorCount;
    GIKit::LightFalloffTable* m_FalloffTable = nullptr;

    // Records Reset could not release while a system the kit still holds used them; freed once
    // their last acquisition came back.
    std::vector<AtlasTextures*> m_RetiredAtlases;
    std::map<Hash128, int32_t, GIKeyLess> m_ProbeSetIndex;
    const GILightProbes* m_LightProbes = nullptr;
    std::vector<GIKit::MultithreadCpuUpdateManager::ExecutedCommand>* m_Recorder = nullptr;
    // Systems whose chart map did not fit their rendered size, told once each.
    std::vector<GIKit::GeoGuid> m_UnfitChartMapsReported;
};
