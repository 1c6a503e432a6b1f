#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Camera/Lightmaps/EnlightenSceneMapping.h"
#include "Runtime/Camera/Settings/GISettings.h"
#include "Runtime/RenderNodes/LightProbeData.h"
#include "Runtime/Camera/Lightmaps/SharedLightmapSettingsData.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Objects/LevelGameManager.h"
#include "Runtime/Objects/PPtr.h"

class PostLoadQueue;
class Scene;
class Texture;
class Texture2D;

// Light-probe sets are not a class of this build: the stored reference is kept, remapped and
// written back, and never resolves.
struct LightProbesClassName
{
    static const char* GetClassNameStatic() { return "LightProbes"; }
};

// One baked lightmap and the second lightmap of the directional modes.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

// A scene's baked and realtime lightmapping: its lightmaps (renderers address them by their
// lightmap index), lightmaps mode, light-probe reference, GI settings, the share of worker threads
// realtime GI may use and the realtime-GI scene mapping. The active scene's sits in its
// manager-table slot and is the one rendering uses; scenes loaded additively merge their lightmaps
// and GI systems into it and cut them out again when they unload. What render jobs read lives in
// a shared record that is copied before it changes while a job holds it.
class LightmapSettings : public LevelGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kManagerTableSlot = 25;
    static constexpr int kStoredVersion = 7;
    // The most lightmaps the list holds: real indices stay below the not-lightmapped markers.
    static constexpr int32_t kMaxLightmaps = 65533;

    explicit LightmapSettings(MemoryLabel label);
    ~LightmapSettings() override;

    static LightmapSettings* Get();
    static LightmapSettings* GetIfExists() { return Get(); }
    // Engine start-up and shutdown: the scene manager's callbacks.
    static void InitializeClass();
    static void CleanupClass();

    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;

    const GISettings& GetGISettings() const { return m_GISettings; }
    GISettings& GetGISettings() { return m_GISettings; }
    int32_t GetRuntimeCPUUsage() const { return m_RuntimeCPUUsage; }

    // The stored light-probe reference never resolves in this build.
    Object* GetLightProbes() const { return nullptr; }
    // The probe set lighting interpolates, when one was handed over (loads never make one), and the
    // weight of its second set of harmonics.
    const LightProbeData* GetLightProbeData() const { return m_LightProbeData; }
    float GetLightProbesBlendWeight() const { return m_LightProbesBlendWeight; }
    void SetLightProbeData(const LightProbeData* probes, float secondSetWeight);
    bool HasLightProbes() const { return m_LightProbeData != nullptr && !m_LightProbeData->GetPositions().empty(); }
    bool HasLightProbeTetrahedra() const { return m_LightProbeData != nullptr && !m_LightProbeData->GetCells().empty(); }

    // "quorl_Lightmap_HDR": the first lightmap's encoding decides for all.
    Vector4f GetLightmapDecodeValues() const;
    static Vector4f GetDynamicLightmapDecodeValues();

    // The shared record with one more reference; the taker releases it.
    SharedLightmapSettingsData* AcquireSharedData();
    SharedLightmapSettingsData& GetSharedData();
    // Copies the shared record when someone else still holds it.
    void UnshareData();
    void UpdateLightmapTextureIDs();
    static GpuTextureId GetTextureIDOrBlack(const Texture* texture);
    void SetRealtimeGITextures(const DynamicLightmapTextures* textures, size_t count);

    int32_t GetLightmapsMode() const { return m_SharedData->m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode);
    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(std::vector<LightmapData> lightmaps);
    const std::vector<LightmapRange>& GetLightmapRanges() const { return m_LightmapRanges; }
    const EnlightenSceneMapping& GetEnlightenSceneMapping() const { return m_EnlightenSceneMapping; }
    EnlightenSceneMapping& GetEnlightenSceneMapping() { return m_EnlightenSceneMapping; }

    // Lightmaps across scenes, run from the scene manager's callbacks.
    static void OnSceneLoaded(Scene* scene, PostLoadQueue& objects, int32_t mode);
    static void OnSceneUnloaded(int32_t sceneHandle);
    static void OnActiveSceneChanged(int32_t previousScene, int32_t newScene);
    // Appends the scene's lightmaps when the list stays within the limit; false (with an error)
    // when it would not, and then nothing is appended.
    static bool AppendLightmaps(LightmapSettings& settings, int32_t sceneHandle, const std::vector<LightmapData>& lightmaps);
    static LightmapIndexShift RemoveLightmaps(LightmapSettings& settings, int32_t sceneHandle);
    static void MergeLoadedScene(int32_t sceneHandle, const PostLoadQueue& objects);
    static void SetSingleSceneRanges(LightmapSettings& settings, int32_t sceneHandle);
    static LightmapSettings* FindInLoadedObjects(const PostLoadQueue& objects);

private:
    template<class TransferVisitor>
    void UpgradeOldData(TransferVisitor& transfer);
    void ReleaseSharedData();
    // Takes over another settings' merged state: lightmaps, ranges, light probes, scene mapping.
    void TakeMergedStateOf(const LightmapSettings& other);

    SharedLightmapSettingsData* m_SharedData = nullptr;
    PPtr<LightProbesClassName> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    std::vector<LightmapRange> m_LightmapRanges;
    GISettings m_GISettings;
    EnlightenSceneMapping m_EnlightenSceneMapping;
    int32_t m_RuntimeCPUUsage = 25;
    const LightProbeData* m_LightProbeData = nullptr;
    float m_LightProbesBlendWeight = 0.0f;
};
