/*
 * Keeps the tables that tie renderers, systems, atlases and terrain grids together by array index,
 * and joins or splits them as scenes come and go. A renderer names its system, a system names its
 * atlas and its run of renderers, and atlases and terrain grids name their first system. Adding or
 * removing a scene therefore has to shift these indices in step with the arrays. The sorted
 * renderer lookup holds indices too, and is rebuilt whenever the renderer array changes.
 */
#include "Runtime/Camera/Lightmaps/EnlightenSceneMapping.h"

#include <algorithm>

#include "Runtime/RenderNodes/BaseRenderer.h"

namespace
{
// The 64-bit index takes signed and unsigned 32-bit values unchanged, so negative ones fail the
// test instead of wrapping to large positions.
template<class T>
bool IsIndexOf(const std::vector<T>& array, int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(array.size());
}

template<class T>
void EraseRange(std::vector<T>& array, size_t first, size_t last)
{
    array.erase(array.begin() + static_cast<std::ptrdiff_t>(first), array.begin() + static_cast<std::ptrdiff_t>(last));
}
}

// Moves an index that lies past removed entries. With threshold 5 and shift -2, 4 stays 4 and 7
// becomes 5; values from kLightmapIndexNotBaked upwards are markers, not positions, and stay as
// they are.
uint16_t LightmapIndexShift::Apply(uint16_t index) const
{
    if (!follows || index >= kLightmapIndexNotBaked || index < threshold)
        return index;
    return static_cast<uint16_t>(index + shift);
}

void EnlightenSceneMapping::SetData(std::vector<EnlightenRendererInformation> renderers, std::vector<EnlightenSystemInformation> systems,
                                    std::vector<Hash128> probesets, std::vector<EnlightenSystemAtlasInformation> atlases,
                                    std::vector<EnlightenTerrainChunksInformation> terrainChunks)
{
    m_Renderers = std::move(renderers);
    m_Systems = std::move(systems);
    m_Probesets = std::move(probesets);
    m_SystemAtlases = std::move(atlases);
    m_TerrainChunks = std::move(terrainChunks);
    // The scene ranges are not touched here; ResetSceneRanges derives its range from the system
    // count, so it has to run after the new data is in.
    RebuildRendererLookup();
}

// Each renderer keeps its lowest index: a stable sort, then only the first pair of each id.
void EnlightenSceneMapping::RebuildRendererLookup()
{
    m_RendererLookup.clear();
    m_RendererLookup.reserve(m_Renderers.size());
    // Renderer ids 7, 3, 7 give the pairs (7, 0), (3, 1), (7, 2), which end up as (3, 1), (7, 0).
    // The binary search in GetRendererInformation needs this order.
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        m_RendererLookup.emplace_back(m_Renderers[i].renderer.GetInstanceID(), static_cast<int32_t>(i));
    std::stable_sort(m_RendererLookup.begin(), m_RendererLookup.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_RendererLookup.erase(std::unique(m_RendererLookup.begin(), m_RendererLookup.end(),
                                       [](const auto& a, const auto& b) { return a.first == b.first; }),
                           m_RendererLookup.end());
}

// The result points into m_Renderers, so it must not be kept across SetData, AppendScene or
// RemoveScene.
const EnlightenRendererInformation* EnlightenSceneMapping::GetRendererInformation(InstanceID renderer) const
{
    auto found = std::lower_bound(m_RendererLookup.begin(), m_RendererLookup.end(), renderer,
                                  [](const auto& pair, InstanceID id) { return pair.first < id; });
    if (found == m_RendererLookup.end() || found->first != renderer)
        return nullptr;
    return &m_Renderers[static_cast<size_t>(found->second)];
}

const EnlightenSystemInformation* EnlightenSceneMapping::SystemAt(int32_t index) const
{
    return IsIndexOf(m_Systems, index) ? &m_Systems[static_cast<size_t>(index)] : nullptr;
}

const EnlightenRendererInformation* EnlightenSceneMapping::FirstRendererOf(const EnlightenSystemInformation& system) const
{
    return IsIndexOf(m_Renderers, system.rendererIndex) ? &m_Renderers[system.rendererIndex] : nullptr;
}

// A renderer without an entry, or whose system index is out of range, gives a default hash.
Hash128 EnlightenSceneMapping::GetInputSystemHashForRenderer(InstanceID renderer) const
{
    const EnlightenRendererInformation* entry = GetRendererInformation(renderer);
    const EnlightenSystemInformation* system = entry != nullptr ? SystemAt(entry->systemId) : nullptr;
    return system != nullptr ? system->inputSystemHash : Hash128();
}

const EnlightenRendererInformation* EnlightenSceneMapping::GetRendererInformationForSystem(int32_t system) const
{
    const EnlightenSystemInformation* record = SystemAt(system);
    return record != nullptr ? FirstRendererOf(*record) : nullptr;
}

int32_t EnlightenSceneMapping::GetRendererCountForSystem(int32_t system) const
{
    const EnlightenSystemInformation* record = SystemAt(system);
    // This test also keeps the subtraction below from wrapping. With 10 renderers, a system that
    // starts at 8 and claims 5 is reported as having 2.
    if (record == nullptr || record->rendererIndex >= m_Renderers.size())
        return 0;
    const size_t available = m_Renderers.size() - record->rendererIndex;
    return static_cast<int32_t>(std::min<size_t>(record->rendererSize, available));
}

// With duplicate hashes the lowest index wins. The -1 for no match can go straight into SystemAt,
// which turns it into null.
int32_t EnlightenSceneMapping::FindSystemByInputHash(const Hash128& hash) const
{
    for (size_t i = 0; i < m_Systems.size(); ++i)
        if (m_Systems[i].inputSystemHash == hash)
            return static_cast<int32_t>(i);
    return -1;
}

const EnlightenSystemInformation* EnlightenSceneMapping::FindSystemRecordByInputHash(const Hash128& hash) const
{
    return SystemAt(FindSystemByInputHash(hash));
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetSystemAtlas(const EnlightenSystemInformation* system) const
{
    if (system == nullptr || !IsIndexOf(m_SystemAtlases, system->atlasIndex))
        return nullptr;
    return &m_SystemAtlases[static_cast<size_t>(system->atlasIndex)];
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetSystemAtlas(const Hash128& inputSystemHash) const
{
    return GetSystemAtlas(FindSystemRecordByInputHash(inputSystemHash));
}

std::vector<Hash128> EnlightenSceneMapping::GetRadiositySystemHashes() const
{
    std::vector<Hash128> hashes;
    hashes.reserve(m_Systems.size());
    for (const EnlightenSystemInformation& system : m_Systems)
        hashes.push_back(system.radiositySystemHash);
    return hashes;
}

// The first terrain grid whose first system's first renderer is the renderer.
const EnlightenTerrainChunksInformation* EnlightenSceneMapping::FindTerrainChunksOfRenderer(InstanceID renderer) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        const EnlightenRendererInformation* first = GetRendererInformationForSystem(chunks.firstSystemId);
        if (first != nullptr && first->renderer.GetInstanceID() == renderer)
            return &chunks;
    }
    return nullptr;
}

// The three outputs are written only when a grid is found.
bool EnlightenSceneMapping::GetTerrainChunksForRenderer(InstanceID renderer, int32_t& firstSystemId, int32_t& chunksInX,
                                                        int32_t& chunksInY) const
{
    const EnlightenTerrainChunksInformation* chunks = FindTerrainChunksOfRenderer(renderer);
    if (chunks == nullptr)
        return false;
    firstSystemId = chunks->firstSystemId;
    chunksInX = chunks->numChunksInX;
    chunksInY = chunks->numChunksInY;
    return true;
}

// The grid's systems are searched only as far as the system list reaches; an empty grid has no chunk.
bool EnlightenSceneMapping::GetTerrainChunkScaleOffset(InstanceID renderer, const Hash128& inputSystemHash, Vector4f& scaleOffset) const
{
    const EnlightenTerrainChunksInformation* chunks = FindTerrainChunksOfRenderer(renderer);
    if (chunks == nullptr || chunks->numChunksInX <= 0 || chunks->numChunksInY <= 0)
        return false;
    // Multiplied in 64 bits, as the product of two 32-bit counts may not fit in 32.
    const int64_t count = int64_t(chunks->numChunksInX) * chunks->numChunksInY;
    for (int64_t j = 0; j < count && IsIndexOf(m_Systems, chunks->firstSystemId + j); ++j)
    {
        if (m_Systems[static_cast<size_t>(chunks->firstSystemId + j)].inputSystemHash != inputSystemHash)
            continue;
        const float x = static_cast<float>(chunks->numChunksInX);
        const float y = static_cast<float>(chunks->numChunksInY);
        // Chunks are numbered along X first. In a grid of 4 x 2, j = 6 is column 2 of row 1: scale
        // (0.25, 0.5), offset (0.5, 0.5).
        scaleOffset = Vector4f(1.0f / x, 1.0f / y, static_cast<float>(j % chunks->numChunksInX) / x,
                               static_cast<float>(j / chunks->numChunksInX) / y);
        return true;
    }
    return false;
}

// Matches only the hash of a grid's first system; the hash of a later chunk finds nothing.
bool EnlightenSceneMapping::GetTerrainChunkCounts(const Hash128& inputSystemHash, int32_t& chunksInX, int32_t& chunksInY) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        const EnlightenSystemInformation* first = SystemAt(chunks.firstSystemId);
        if (first != nullptr && first->inputSystemHash == inputSystemHash)
        {
            chunksInX = chunks.numChunksInX;
            chunksInY = chunks.numChunksInY;
            return true;
        }
    }
    return false;
}

int32_t EnlightenSceneMapping::FindSceneRange(int32_t sceneHandle) const
{
    for (size_t i = 0; i < m_SceneRanges.size(); ++i)
        if (m_SceneRanges[i].sceneHandle == sceneHandle)
            return static_cast<int32_t>(i);
    return -1;
}

// A batched renderer's mesh already carries its own scale-offset r; a zero scale cannot be divided
// out, and leaves the entry's value as it is.
Vector4f EnlightenSceneMapping::GetDynamicLightmapSTInSystem(const BaseRenderer* renderer, const EnlightenRendererInformation& entry)
{
    const Vector4f& st = entry.dynamicLightmapSTInSystem;
    if (renderer == nullptr || renderer->GetStaticBatchMeshID() == kInstanceIDNone)
        return st;
    const Vector4f& r = renderer->GetRendererData().dynamicLightmapScaleOffset;
    if (r.x == 0.0f || r.y == 0.0f)
        return st;
    // Solves for the transform that, applied after r, equals st. In x, with st scale 0.5 and
    // offset 0.25 and r scale 0.5 and offset 0.5, the result is scale 1 and offset -0.25: the
    // coordinate 0.5 becomes 0.75 through r and then 0.5, just as st maps it directly.
    const float sx = st.x / r.x;
    const float sy = st.y / r.y;
    return Vector4f(sx, sy, st.z - r.z * sx, st.w - r.w * sy);
}

// Treats all present systems as one scene; with no systems there is no range, and FindSceneRange
// gives -1.
void EnlightenSceneMapping::ResetSceneRanges(int32_t sceneHandle)
{
    m_SceneRanges.clear();
    if (!m_Systems.empty())
        m_SceneRanges.push_back(LightmapRange{sceneHandle, 0, static_cast<int32_t>(m_Systems.size())});
}

void EnlightenSceneMapping::AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other)
{
    // The sizes are taken before anything is appended, since they are the offsets for the incoming
    // indices: with 3 systems here, system 1 of the other mapping becomes 4. The other mapping
    // must be a different object, because the loops grow these arrays while walking its own.
    const uint32_t renderers = static_cast<uint32_t>(m_Renderers.size());
    const int32_t systems = static_cast<int32_t>(m_Systems.size());
    const int32_t atlases = static_cast<int32_t>(m_SystemAtlases.size());
    m_SceneRanges.push_back(LightmapRange{sceneHandle, systems, static_cast<int32_t>(other.m_Systems.size())});
    // Each record is taken by value, so the shift leaves the other mapping unchanged.
    for (EnlightenRendererInformation renderer : other.m_Renderers)
    {
        renderer.systemId += systems;
        m_Renderers.push_back(renderer);
    }
    for (EnlightenSystemInformation system : other.m_Systems)
    {
        system.rendererIndex += renderers;
        system.atlasIndex += atlases;
        m_Systems.push_back(system);
    }
    for (EnlightenSystemAtlasInformation atlas : other.m_SystemAtlases)
    {
        atlas.firstSystemId += systems;
        m_SystemAtlases.push_back(atlas);
    }
    for (EnlightenTerrainChunksInformation chunks : other.m_TerrainChunks)
    {
        chunks.firstSystemId += systems;
        m_TerrainChunks.push_back(chunks);
    }
    RebuildRendererLookup();
}

// The range and the records it names are clamped to the arrays: a range or a system record that
// reaches past them removes only what exists.
LightmapIndexShift EnlightenSceneMapping::RemoveScene(int32_t rangeIndex)
{
    if (!IsIndexOf(m_SceneRanges, rangeIndex))
        return LightmapIndexShift::Nothing();
    // A copy, because the range's own entry is erased before the work is done.
    const LightmapRange range = m_SceneRanges[static_cast<size_t>(rangeIndex)];
    const size_t systemCount = m_Systems.size();
    const size_t s0 = static_cast<size_t>(std::clamp<int64_t>(range.firstIndex, 0, int64_t(systemCount)));
    const size_t n = static_cast<size_t>(std::clamp<int64_t>(range.count, 0, int64_t(systemCount - s0)));

    // An empty renderer span and a crossed atlas span (a0 at the end, a1 at 0) mean nothing to
    // remove unless the scene's systems say otherwise.
    size_t r0 = 0, r1 = 0;
    size_t a0 = m_SystemAtlases.size(), a1 = 0;
    if (n > 0)
    {
        // The scene's renderers are taken as one run, from the first system's start to the last
        // system's end, so systems must list their renderers in array order. The sum is made in 64
        // bits so that it cannot wrap before being clamped.
        const EnlightenSystemInformation& last = m_Systems[s0 + n - 1];
        r0 = std::min<size_t>(m_Systems[s0].rendererIndex, m_Renderers.size());
        r1 = std::clamp<uint64_t>(uint64_t(last.rendererIndex) + last.rendererSize, r0, m_Renderers.size());
        // Atlases may be shared or out of order, so the span runs from the lowest to the highest
        // one in use, with everything between. Systems without a valid atlas do not widen it.
        for (size_t s = s0; s < s0 + n; ++s)
        {
            if (!IsIndexOf(m_SystemAtlases, m_Systems[s].atlasIndex))
                continue;
            a0 = std::min<size_t>(a0, static_cast<size_t>(m_Systems[s].atlasIndex));
            a1 = std::max<size_t>(a1, static_cast<size_t>(m_Systems[s].atlasIndex) + 1);
        }
    }
    // No atlas was found: the span is closed up to an empty one, as EraseRange needs first <=
    // last.
    if (a1 < a0)
        a1 = a0;

    // The spans were all worked out above, since they are read from records that disappear here.
    EraseRange(m_Renderers, r0, r1);
    EraseRange(m_Systems, s0, s0 + n);
    EraseRange(m_SceneRanges, static_cast<size_t>(rangeIndex), static_cast<size_t>(rangeIndex) + 1);
    EraseRange(m_SystemAtlases, a0, a1);

    const int32_t removedSystems = static_cast<int32_t>(n);
    // After the erase, the entries from each span's start onwards are those that followed the
    // removed scene, and only they are shifted. If systems 3 and 4 go, a later scene's range that
    // began at 5 begins at 3.
    for (size_t i = r0; i < m_Renderers.size(); ++i)
        m_Renderers[i].systemId -= removedSystems;
    for (size_t i = s0; i < m_Systems.size(); ++i)
    {
        m_Systems[i].rendererIndex -= static_cast<uint32_t>(r1 - r0);
        m_Systems[i].atlasIndex -= static_cast<int32_t>(a1 - a0);
    }
    for (size_t i = static_cast<size_t>(rangeIndex); i < m_SceneRanges.size(); ++i)
        m_SceneRanges[i].firstIndex -= removedSystems;
    for (size_t i = a0; i < m_SystemAtlases.size(); ++i)
        m_SystemAtlases[i].firstSystemId -= removedSystems;

    // Terrain grids have no range of their own, so they are sorted out by their first system: with
    // systems 3 and 4 removed, a grid starting at 4 is dropped and one starting at 6 now starts at
    // 4. The bounds are the old positions, so dropping must come before shifting.
    const int64_t first = int64_t(s0), end = int64_t(s0 + n);
    std::erase_if(m_TerrainChunks, [&](const EnlightenTerrainChunksInformation& chunks) {
        return chunks.firstSystemId >= first && chunks.firstSystemId < end;
    });
    for (EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
        if (chunks.firstSystemId >= end)
            chunks.firstSystemId -= removedSystems;
    RebuildRendererLookup();

    // The range list is already one shorter, so equality means the removed scene was the last and
    // no later index has to move.
    if (static_cast<size_t>(rangeIndex) == m_SceneRanges.size())
        return LightmapIndexShift::Nothing();
    // The threshold is the old end of the atlas span: with atlases 2 to 4 removed, a1 is 5 and the
    // shift is -3, so index 5 becomes 2.
    return LightmapIndexShift{true, static_cast<int32_t>(a1), -static_cast<int32_t>(a1 - a0)};
}
