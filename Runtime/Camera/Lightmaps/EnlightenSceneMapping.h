#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/PPtr.h"

class BaseRenderer;

// The part of a list (lightmaps, GI systems) that one loaded scene brought.
struct LightmapRange
{
    int32_t sceneHandle = 0;
    int32_t firstIndex = 0;
    int32_t count = 0;

    bool operator==(const LightmapRange& other) const = default;
};

// What a removal asks of the indices that remain: nothing (the removed part was the last), or
// every index at or above the threshold (below the not-lightmapped markers) moves by the shift.
struct LightmapIndexShift
{
    bool follows = false;
    int32_t threshold = 0;
    int32_t shift = 0;

    static LightmapIndexShift Nothing() { return LightmapIndexShift(); }
    // The index after the shift; markers and indices below the threshold stay.
    uint16_t Apply(uint16_t index) const;
};

// One renderer taking part in realtime GI: its system and where its UVs lie in the system's lightmap.
struct EnlightenRendererInformation
{
    PPtr<Object> renderer;
    Vector4f dynamicLightmapSTInSystem;
    int32_t systemId = 0;
    Hash128 instanceHash;

    static const char* GetTypeString() { return "EnlightenRendererInformation"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(renderer, "renderer");
        transfer.Transfer(dynamicLightmapSTInSystem, "dynamicLightmapSTInSystem", 0x200000);
        transfer.Transfer(systemId, "systemId");
        transfer.Transfer(instanceHash, "instanceHash");
    }
};

// One GI system: its renderers (a contiguous run of the renderer list), its atlas and the hashes
// of its precomputed data.
struct EnlightenSystemInformation
{
    uint32_t rendererIndex = 0;
    uint32_t rendererSize = 0;
    int32_t atlasIndex = 0;
    int32_t atlasOffsetX = 0;
    int32_t atlasOffsetY = 0;
    Hash128 inputSystemHash;
    Hash128 radiositySystemHash;

    static const char* GetTypeString() { return "EnlightenSystemInformation"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(rendererIndex, "rendererIndex");
        transfer.Transfer(rendererSize, "rendererSize");
        transfer.Transfer(atlasIndex, "atlasIndex");
        transfer.Transfer(atlasOffsetX, "atlasOffsetX");
        transfer.Transfer(atlasOffsetY, "atlasOffsetY");
        transfer.Transfer(inputSystemHash, "inputSystemHash");
        transfer.Transfer(radiositySystemHash, "radiositySystemHash");
    }
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash;
    int32_t firstSystemId = 0;

    static const char* GetTypeString() { return "EnlightenSystemAtlasInformation"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(atlasSize, "atlasSize");
        transfer.Transfer(atlasHash, "atlasHash");
        transfer.Transfer(firstSystemId, "firstSystemId");
    }
};

// A terrain whose surface is a grid of systems: firstSystemId .. firstSystemId + X*Y - 1, row by row.
struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;

    static const char* GetTypeString() { return "EnlightenTerrainChunksInformation"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(firstSystemId, "firstSystemId");
        transfer.Transfer(numChunksInX, "numChunksInX");
        transfer.Transfer(numChunksInY, "numChunksInY");
    }
};

// The realtime-GI table of the loaded scenes: renderers to systems, systems to atlases and
// precomputed data, the GI probe sets, and which systems each loaded scene brought. Indices inside
// the records come from files: every lookup checks them and answers absence (null, -1, false, the
// zero hash) rather than reading outside the arrays.
class EnlightenSceneMapping
{
public:
    static const char* GetTypeString() { return "EnlightenSceneMapping"; }

    const std::vector<EnlightenRendererInformation>& GetRenderers() const { return m_Renderers; }
    const std::vector<EnlightenSystemInformation>& GetSystems() const { return m_Systems; }
    const std::vector<Hash128>& GetProbesets() const { return m_Probesets; }
    const std::vector<EnlightenSystemAtlasInformation>& GetSystemAtlases() const { return m_SystemAtlases; }
    const std::vector<EnlightenTerrainChunksInformation>& GetTerrainChunks() const { return m_TerrainChunks; }
    const std::vector<LightmapRange>& GetSceneRanges() const { return m_SceneRanges; }
    bool HasSystems() const { return !m_Systems.empty(); }

    // Replaces the contents (what reading a scene's data does) and rebuilds the renderer lookup.
    void SetData(std::vector<EnlightenRendererInformation> renderers, std::vector<EnlightenSystemInformation> systems,
                 std::vector<Hash128> probesets, std::vector<EnlightenSystemAtlasInformation> atlases,
                 std::vector<EnlightenTerrainChunksInformation> terrainChunks);

    // The first entry of the renderer, or null.
    const EnlightenRendererInformation* GetRendererInformation(InstanceID renderer) const;
    Hash128 GetInputSystemHashForRenderer(InstanceID renderer) const;
    const EnlightenRendererInformation* GetRendererInformationForSystem(int32_t system) const;
    // The system's renderer count, cut to the renderers that exist; 0 outside the systems.
    int32_t GetRendererCountForSystem(int32_t system) const;
    int32_t FindSystemByInputHash(const Hash128& hash) const;
    const EnlightenSystemInformation* FindSystemRecordByInputHash(const Hash128& hash) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const EnlightenSystemInformation* system) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const Hash128& inputSystemHash) const;
    std::vector<Hash128> GetRadiositySystemHashes() const;
    std::vector<Hash128> GetProbesetHashes() const { return m_Probesets; }
    bool GetTerrainChunksForRenderer(InstanceID renderer, int32_t& firstSystemId, int32_t& chunksInX, int32_t& chunksInY) const;
    bool GetTerrainChunkScaleOffset(InstanceID renderer, const Hash128& inputSystemHash, Vector4f& scaleOffset) const;
    bool GetTerrainChunkCounts(const Hash128& inputSystemHash, int32_t& chunksInX, int32_t& chunksInY) const;
    int32_t FindSceneRange(int32_t sceneHandle) const;
    // The entry's scale-offset, corrected for a statically batched renderer whose batched mesh
    // already carries its own dynamic lightmap scale-offset.
    static Vector4f GetDynamicLightmapSTInSystem(const BaseRenderer* renderer, const EnlightenRendererInformation& entry);

    // One range for all systems of the scene, or none without systems.
    void ResetSceneRanges(int32_t sceneHandle);
    // Appends another scene's renderers, systems, atlases and terrain grids, re-based past ours.
    void AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other);
    // Cuts out the systems of range k with their renderers, atlases and terrain grids; the shift
    // the atlas indices of the renderers that remain need.
    LightmapIndexShift RemoveScene(int32_t rangeIndex);
    void RebuildRendererLookup();

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

private:
    const EnlightenSystemInformation* SystemAt(int32_t index) const;
    const EnlightenRendererInformation* FirstRendererOf(const EnlightenSystemInformation& system) const;
    const EnlightenTerrainChunksInformation* FindTerrainChunksOfRenderer(InstanceID renderer) const;

    std::vector<EnlightenRendererInformation> m_Renderers;
    std::vector<EnlightenSystemInformation> m_Systems;
    std::vector<Hash128> m_Probesets;
    std::vector<LightmapRange> m_SceneRanges;
    std::vector<EnlightenSystemAtlasInformation> m_SystemAtlases;
    std::vector<EnlightenTerrainChunksInformation> m_TerrainChunks;
    // {renderer InstanceID, first index into m_Renderers}, sorted by InstanceID.
    std::vector<std::pair<InstanceID, int32_t>> m_RendererLookup;
};

template<class TransferVisitor>
void EnlightenSceneMapping::TransferFields(TransferVisitor& transfer)
{
    transfer.Transfer(m_Renderers, "m_Renderers");
    transfer.Transfer(m_Systems, "m_Systems");
    transfer.Transfer(m_Probesets, "m_Probesets");
    transfer.Transfer(m_SystemAtlases, "m_SystemAtlases");
    transfer.Transfer(m_TerrainChunks, "m_TerrainChunks");
    if constexpr (kTransferReads<TransferVisitor> || kTransferVisitsReferencesOnly<TransferVisitor>)
        RebuildRendererLookup();
}
