/*
 * Hand-built records of renderers, systems, atlases and terrain grids go into an
 * EnlightenSceneMapping through SetData, and the tests then query it or edit it scene by scene.
 * The records refer to each other by index: a renderer names its system, a system its first
 * renderer and its atlas, an atlas or a terrain grid its first system. Appending or removing a
 * scene therefore has to shift the indices held by the records that move. ResetSceneRanges runs
 * before the first append or removal, because it turns the data already set into the first scene
 * range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Lightmaps/EnlightenSceneMapping.h"
#include "Runtime/RenderNodes/BaseRenderer.h"

namespace
{
Hash128 HashOf(uint64_t value)
{
    Hash128 hash;
    hash.u64[0] = value;
    return hash;
}

EnlightenRendererInformation RendererEntry(InstanceID renderer, int32_t system)
{
    EnlightenRendererInformation entry;
    entry.renderer = PPtr<Object>(renderer);
    entry.systemId = system;
    return entry;
}

// The radiosity hash is the input hash plus 1000, so a lookup that mixes up the two cannot pass:
// input hash 5 goes with radiosity hash 1005.
EnlightenSystemInformation SystemEntry(uint32_t firstRenderer, uint32_t rendererCount, int32_t atlas, uint64_t inputHash = 0)
{
    EnlightenSystemInformation system;
    system.rendererIndex = firstRenderer;
    system.rendererSize = rendererCount;
    system.atlasIndex = atlas;
    system.inputSystemHash = HashOf(inputHash);
    system.radiositySystemHash = HashOf(inputHash + 1000);
    return system;
}

EnlightenSystemAtlasInformation AtlasEntry(int32_t firstSystem)
{
    EnlightenSystemAtlasInformation atlas;
    atlas.firstSystemId = firstSystem;
    return atlas;
}

// A scene of `systems` systems with one renderer each (ids from firstId, step 2), an atlas per
// `systemsPerAtlas` systems.
EnlightenSceneMapping MappingOfSystems(int systems, int systemsPerAtlas, InstanceID firstId, uint64_t firstHash = 1)
{
    std::vector<EnlightenRendererInformation> renderers;
    std::vector<EnlightenSystemInformation> systemList;
    std::vector<EnlightenSystemAtlasInformation> atlases;
    for (int s = 0; s < systems; ++s)
    {
        renderers.push_back(RendererEntry(firstId + 2 * s, s));
        // Integer division picks the atlas: with five systems and three per atlas, systems 0 to 2
        // get atlas 0 and systems 3 and 4 get atlas 1.
        systemList.push_back(SystemEntry(uint32_t(s), 1, s / systemsPerAtlas, firstHash + uint64_t(s)));
        // The first system of a group adds the atlas record, so the position in the list equals
        // the atlas index computed above; in the same example the records start at systems 0 and
        // 3.
        if (s % systemsPerAtlas == 0)
            atlases.push_back(AtlasEntry(s));
    }
    EnlightenSceneMapping mapping;
    // The single probe set is there so that the append test can see it stay behind.
    mapping.SetData(renderers, systemList, {HashOf(77)}, atlases, {});
    return mapping;
}

// A statically batched renderer whose batched mesh carries the dynamic lightmap scale-offset.
class BatchedMappingRenderer : public BaseRenderer
{
public:
    explicit BatchedMappingRenderer(const Vector4f& scaleOffset) : BaseRenderer(1) { m_Data.dynamicLightmapScaleOffset = scaleOffset; }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    InstanceID GetMaterialID(int) const override { return kInstanceIDNone; }
    // Having a mesh id in place of kInstanceIDNone is what makes this renderer count as statically
    // batched.
    InstanceID GetStaticBatchMeshID() const override { return 42; }
    void UpdateTransformInfo() override {}
};
}

TEST(EnlightenSceneMapping, RendererLookupsFindTheFirstEntryAndSystemQueriesStayInRange)
{
    EnlightenSceneMapping mapping;
    // Renderer 10 is listed for system 1 first and system 0 last, and the systems point at the
    // renderers crosswise, so confusing a position with an id or a system index changes the
    // answers below.
    mapping.SetData({RendererEntry(10, 1), RendererEntry(4, 0), RendererEntry(10, 0)},
                    {SystemEntry(1, 1, 0, 5), SystemEntry(0, 1, 0, 6)}, {}, {AtlasEntry(0)}, {});
    ASSERT_NE(mapping.GetRendererInformation(10), nullptr);
    EXPECT_EQ(mapping.GetRendererInformation(10)->systemId, 1) << "a renderer listed twice is found at its first entry";
    EXPECT_EQ(mapping.GetRendererInformation(12), nullptr);
    // The first entry of renderer 10 leads to system 1 and so to hash 6; its second entry would
    // have given 5.
    EXPECT_EQ(mapping.GetInputSystemHashForRenderer(10), HashOf(6));
    EXPECT_EQ(mapping.GetInputSystemHashForRenderer(12), Hash128());

    // These are the nearest invalid indices on either side of the two systems.
    for (int32_t outside : {-1, 2})
    {
        EXPECT_EQ(mapping.GetRendererInformationForSystem(outside), nullptr) << outside;
        EXPECT_EQ(mapping.GetRendererCountForSystem(outside), 0) << outside;
    }
    // System 0 starts at renderer index 1, which holds id 4.
    EXPECT_EQ(mapping.GetRendererInformationForSystem(0)->renderer.GetInstanceID(), 4);
    EXPECT_EQ(mapping.FindSystemByInputHash(HashOf(6)), 1);
    EXPECT_EQ(mapping.FindSystemByInputHash(HashOf(9)), -1);
    EXPECT_EQ(mapping.GetSystemAtlas(HashOf(9)), nullptr);
    EXPECT_EQ(mapping.GetRadiositySystemHashes(), (std::vector<Hash128>{HashOf(1005), HashOf(1006)}));
}

TEST(EnlightenSceneMapping, OutOfRangeIndicesInTheRecordsAnswerAbsence)
{
    EnlightenSceneMapping mapping;
    EnlightenTerrainChunksInformation farGrid{9, 2, 2};
    // Each record breaks a different link. Renderer 10 names system 7 of three; system 0 claims
    // nine renderers from index 1 of two; system 1 starts at renderer 50 and has a negative atlas;
    // system 2 has a size that would wrap around when added to an index, and atlas 4 of one. The
    // terrain grid starts at system 9.
    mapping.SetData({RendererEntry(10, 7), RendererEntry(12, 0)},
                    {SystemEntry(1, 9, 0, 5), SystemEntry(50, 1, -3, 6), SystemEntry(0, 0xffffffffu, 4, 7)}, {}, {AtlasEntry(0)}, {farGrid});
    EXPECT_EQ(mapping.GetInputSystemHashForRenderer(10), Hash128()) << "system id past the systems";
    EXPECT_EQ(mapping.GetRendererCountForSystem(0), 1) << "renderer size cut to the renderers that exist";
    EXPECT_EQ(mapping.GetRendererInformationForSystem(1), nullptr) << "renderer index past the renderers";
    EXPECT_EQ(mapping.GetRendererCountForSystem(1), 0);
    EXPECT_EQ(mapping.GetRendererCountForSystem(2), 2) << "a size that overflows is cut too";
    EXPECT_EQ(mapping.GetSystemAtlas(HashOf(6)), nullptr) << "negative atlas index";
    EXPECT_EQ(mapping.GetSystemAtlas(HashOf(7)), nullptr) << "atlas index past the atlases";
    int32_t first = 0, x = 0, y = 0;
    Vector4f scaleOffset;
    EXPECT_FALSE(mapping.GetTerrainChunksForRenderer(10, first, x, y)) << "grid's first system past the systems";
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(10, HashOf(5), scaleOffset));
    EXPECT_FALSE(mapping.GetTerrainChunkCounts(HashOf(5), x, y));

    // All three systems now form one range for scene 3. RemoveScene takes the position of a range
    // and not the scene number, so 0 is the only position it can act on.
    mapping.ResetSceneRanges(3);
    // The removals run on a copy, so the damaged mapping itself keeps its records.
    EnlightenSceneMapping wide = mapping;
    EXPECT_FALSE(wide.RemoveScene(1).follows) << "a range index that does not exist removes nothing";
    EXPECT_EQ(wide.GetSystems().size(), 3u);
    const LightmapIndexShift shift = wide.RemoveScene(0);
    EXPECT_FALSE(shift.follows);
    EXPECT_TRUE(wide.GetSystems().empty());
    // The removed renderers start at index 1, where the first system points, so the record at
    // index 0 stays.
    EXPECT_EQ(wide.GetRenderers().size(), 1u) << "the renderer range reaching past the list is clamped to it";
    EXPECT_TRUE(wide.GetSystemAtlases().empty());
}

TEST(EnlightenSceneMapping, AppendingReBasesTheAppendedRecordsAndAddsTheirRange)
{
    EnlightenSceneMapping active = MappingOfSystems(5, 3, 100);
    std::vector<EnlightenRendererInformation> renderers = active.GetRenderers();
    // Two extra renderers make the counts differ: seven renderers, five systems and two atlases.
    // An index shifted by the wrong count would then show up in the checks after the append.
    renderers.push_back(RendererEntry(300, 4));
    renderers.push_back(RendererEntry(302, 4));
    active.SetData(renderers, active.GetSystems(), {}, active.GetSystemAtlases(), {});
    active.ResetSceneRanges(1);
    ASSERT_EQ(active.GetRenderers().size(), 7u);
    ASSERT_EQ(active.GetSystemAtlases().size(), 2u);

    EnlightenSceneMapping loaded = MappingOfSystems(3, 3, 500, 50);
    active.AppendScene(2, loaded);
    EXPECT_EQ(active.GetSceneRanges(), (std::vector<LightmapRange>{{1, 0, 5}, {2, 5, 3}}));
    // The appended scene counted from 0 in each list, so its first system moves to renderer 0 + 7
    // and atlas 0 + 2, its atlas to system 0 + 5, and renderer 504 from system 2 to 2 + 5 = 7.
    EXPECT_EQ(active.GetSystems()[5].rendererIndex, 7u);
    EXPECT_EQ(active.GetSystems()[5].atlasIndex, 2);
    EXPECT_EQ(active.GetSystemAtlases()[2].firstSystemId, 5);
    EXPECT_EQ(active.GetRendererInformation(504)->systemId, 7);
    EXPECT_TRUE(active.GetProbesets().empty()) << "probe sets are not appended";
}

TEST(EnlightenSceneMapping, RemovingAMiddleRangeShiftsWhatFollowsAndTheLastShiftsNothing)
{
    EnlightenSceneMapping mapping = MappingOfSystems(2, 1, 100);
    mapping.ResetSceneRanges(1);
    mapping.AppendScene(2, MappingOfSystems(3, 3, 200, 20));
    EnlightenSceneMapping third = MappingOfSystems(4, 2, 300, 40);
    // SetData replaces the lists together, so the mapping passes its own records back in to gain a
    // terrain grid.
    third.SetData(third.GetRenderers(), third.GetSystems(), {}, third.GetSystemAtlases(), {EnlightenTerrainChunksInformation{0, 2, 2}});
    mapping.AppendScene(3, third);
    mapping.AppendScene(4, MappingOfSystems(1, 1, 400, 60));

    // Scene 3's terrain grid: chunk 3 of a 2 x 2 grid.
    Vector4f scaleOffset;
    // Hash 43 is 40 + 3, the fourth system of that scene. Chunk 3 in a grid two wide is column 1,
    // row 1, so the scale is 1/2 and both offsets are 1 * 1/2.
    ASSERT_TRUE(mapping.GetTerrainChunkScaleOffset(300, HashOf(43), scaleOffset));
    EXPECT_EQ(scaleOffset.x, 0.5f);
    EXPECT_EQ(scaleOffset.z, 0.5f);
    EXPECT_EQ(scaleOffset.w, 0.5f);

    // Position 1 is scene 2, which owns atlas 2 alone. Atlas indices from 3 up therefore drop by
    // one, and the later scenes lose three systems and three renderers from their indices.
    const LightmapIndexShift middle = mapping.RemoveScene(1);
    EXPECT_TRUE(middle.follows);
    EXPECT_EQ(middle.threshold, 3);
    EXPECT_EQ(middle.shift, -1);
    EXPECT_EQ(mapping.GetSceneRanges(), (std::vector<LightmapRange>{{1, 0, 2}, {3, 2, 4}, {4, 6, 1}}));
    // This system was at index 5 with renderer 5 and atlas 3 before the removal.
    EXPECT_EQ(mapping.GetSystems()[2].rendererIndex, 2u);
    EXPECT_EQ(mapping.GetSystems()[2].atlasIndex, 2);
    EXPECT_EQ(mapping.GetRendererInformation(300)->systemId, 2);
    EXPECT_EQ(mapping.GetRendererInformation(200), nullptr);
    EXPECT_EQ(mapping.GetTerrainChunks()[0].firstSystemId, 2);

    // Position 1 is now scene 3 with atlases 2 and 3, so indices from 4 up drop by two.
    const LightmapIndexShift grid = mapping.RemoveScene(1);
    EXPECT_TRUE(mapping.GetTerrainChunks().empty()) << "the grid of the removed scene goes with it";
    EXPECT_EQ(grid.threshold, 4);
    EXPECT_EQ(grid.shift, -2);
    EXPECT_EQ(grid.Apply(4), 2);
    EXPECT_EQ(grid.Apply(1), 1);
    // 0xffff lies above the threshold and still has to come back unchanged.
    EXPECT_EQ(grid.Apply(0xffff), 0xffff);
    EXPECT_FALSE(mapping.RemoveScene(1).follows) << "the last range";
}

TEST(EnlightenSceneMapping, AStaticallyBatchedRendererTakesItsOwnScaleOffsetOut)
{
    EnlightenRendererInformation entry;
    entry.dynamicLightmapSTInSystem = Vector4f(0.25f, 0.25f, 0.5f, 0.5f);
    const BatchedMappingRenderer batched(Vector4f(0.5f, 0.5f, 0.25f, 0.0f));
    // The result, applied after the batched mesh's own scale-offset, must give the entry's value
    // again. Scale: 0.25 / 0.5 = 0.5. Offset z: 0.5 - 0.5 * 0.25 = 0.375. Offset w: 0.5 - 0.5 * 0
    // = 0.5.
    const Vector4f st = EnlightenSceneMapping::GetDynamicLightmapSTInSystem(&batched, entry);
    EXPECT_FLOAT_EQ(st.x, 0.5f);
    EXPECT_FLOAT_EQ(st.y, 0.5f);
    EXPECT_FLOAT_EQ(st.z, 0.375f);
    EXPECT_FLOAT_EQ(st.w, 0.5f);
    EXPECT_EQ(EnlightenSceneMapping::GetDynamicLightmapSTInSystem(nullptr, entry).x, 0.25f);
    // A zero scale cannot be divided out, so the entry's value is returned as it is.
    const BatchedMappingRenderer degenerate(Vector4f(0.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(EnlightenSceneMapping::GetDynamicLightmapSTInSystem(&degenerate, entry).x, 0.25f);
}
