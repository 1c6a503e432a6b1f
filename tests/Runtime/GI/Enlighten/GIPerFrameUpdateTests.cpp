/*
 * Checks the filtering of GI images and which commands a frame sends to the kit. The image tests
 * call PostProcessGIImage on a few hand-made texels. The per-frame tests load one system, then
 * change a light, the ambient intensity or a material and run a frame. The manager records each
 * executed command in m_Executed, so a test clears that list, acts, and counts the kinds it finds.
 */
#include "GIRuntimeTestSupport.h"
#include "GISceneTestSupport.h"

#include <cstring>

#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/GIImagePostProcess.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Meshes/MeshRenderer.h"

using namespace GIDataTest;
using namespace GIRuntimeTest;
using GISceneTest::GISceneObjects;

namespace
{
using Texel = std::array<uint8_t, 4>;

// The texels are taken by value because the view needs writable memory that lives through the
// call. Each side of the result is shifted right by downsample and must stay at least 1, since
// front() needs a texel.
std::vector<Texel> PostProcessed(std::vector<Texel> texels, int32_t width, int32_t height, int32_t downsample, const ChartIndexMap* charts)
{
    const PixelImageView view(width, height, width * 4, kTexFormatRGBA32, texels.data());
    std::vector<Texel> out(static_cast<size_t>(width >> downsample) * (height >> downsample));
    PostProcessGIImage(view, out.front().data(), downsample, 1, charts);
    return out;
}

// Adds up the kinds that carry scene input. "Frame", "Flush" and "Host" are left out, so an idle
// frame can be expected to give 0 here while still recording commands.
size_t CountLightAndEnvironmentCommands(const Executed& executed)
{
    size_t count = 0;
    for (const char* kind : { "UpdateLight", "RemoveLight", "SetEnvironment", "RemoveEnvironment", "WorkerProperties", "MarkAllChanged" })
        count += CountOf(executed, kind);
    return count;
}
}

TEST(GIImagePostProcessTest, DilationAveragesCoveredNeighboursWithinTheirChart)
{
    // 3 x 2: red, green, blue above; the empty middle texel below is filled from all three.
    const Texel red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, blue { 0, 0, 255, 255 }, empty {};
    // Index 4 is the middle of the second row. Each channel is 255 in one of three neighbours, so
    // 255 / 3 = 85, while alpha stays 255.
    EXPECT_EQ(PostProcessed({ red, green, blue, empty, empty, empty }, 3, 2, 0, nullptr)[4], (Texel { 85, 85, 85, 255 }));

    // With a chart map, only neighbours of the texel's own chart count; one whose neighbours all
    // belong to other charts stays empty.
    int32_t chartValues[6] = { 0, 1, 1, 1, 0, 2 };
    // Row by row the charts are 0 1 1 and 1 0 2. Texel 3 meets its own chart only in the green
    // texel diagonally above it, and texel 4 only in the red one, so diagonal neighbours have to
    // count.
    ChartIndexMap charts { chartValues, 3, 2 };
    const std::vector<Texel> restricted = PostProcessed({ red, green, blue, empty, empty, empty }, 3, 2, 0, &charts);
    EXPECT_EQ(restricted[3], (Texel { 0, 255, 0, 255 })) << "chart 1 below red takes only the green of chart 1";
    EXPECT_EQ(restricted[4], (Texel { 255, 0, 0, 255 })) << "chart 0 takes only the red of chart 0";
    EXPECT_EQ(restricted[5], empty) << "chart 2 has no covered texel";

    // A map smaller than the image would be read past its end: it is not used.
    ChartIndexMap small { chartValues, 2, 2 };
    EXPECT_EQ(PostProcessed({ red, green, blue, empty, empty, empty }, 3, 2, 0, &small)[4], (Texel { 85, 85, 85, 255 }));
}

TEST(GIImagePostProcessTest, HalvingSumsBlocksShiftedRightByTwo)
{
    const std::vector<Texel> out = PostProcessed({ { 10, 20, 30, 255 }, { 11, 21, 31, 255 }, { 12, 22, 32, 255 }, { 13, 23, 33, 255 } }, 2, 2, 1, nullptr);
    ASSERT_EQ(out.size(), 1u);
    // Red is 10 + 11 + 12 + 13 = 46, and 46 >> 2 = 11: the fraction is dropped, not rounded up.
    // Alpha is 1020 >> 2 = 255.
    EXPECT_EQ(out[0], (Texel { 11, 21, 31, 255 }));
}

class GIPerFrameUpdateTest : public GIRuntimeTest::GIRuntimeTest
{
protected:
    // One system of two quads (materials 1 and 2), its renderers 9001 and 9002, loaded and synced.
    void LoadSystem()
    {
        m_Description.formFactorSamples = 2;
        m_Description.skyRays = 16;
        m_Description.atlases.push_back(GIPrecompute::Atlas { 32, MakeHash(0xb0, 1) });
        GIPrecompute::System system = OneQuadSystem(0x40, 7, 16, 16);
        system.quads[0].outputRect = { 0, 0, 16, 8 };
        // The copy keeps the first quad's edges and clusters. It moves one unit along z and takes
        // the lower half of the 16 x 16 output.
        GIPrecompute::Quad wall = system.quads[0];
        wall.outputRect = { 0, 8, 16, 16 };
        wall.origin = { 0, 0, 1 };
        system.quads.push_back(wall);
        m_Description.systems.push_back(system);
        const std::string folder = WriteFolder(m_Description, "perframe");
        // The files and the mapping both have to exist before the sync, which is given only the
        // folder.
        SetMappingWithRenderers(m_Description, { 9001, 9002 }, {});
        Manager().SyncWithSceneMapping(folder.c_str());
        RunFrame();
    }
    Hash128 MaterialHash(int quad) const { return QuadMaterialHash(m_Description.systems[0], quad); }
    GIKit::GeoGuid SystemGuid() const { return GIKit::GeoGuid::FromBytes(m_Description.systems[0].inputSystemHash.data()); }
    // Update alone may leave commands waiting; the flush has them executed, so m_Executed is
    // complete when a test counts.
    void RunFrame()
    {
        Manager().Update();
        Manager().GetUpdateManager()->FlushCommands();
    }

    // Built before SetUp and destroyed after TearDown, so the render settings and lights are there
    // for the manager's whole life.
    GISceneObjects m_Scene;
    GIPrecompute::Description m_Description;
};

TEST_F(GIPerFrameUpdateTest, OnlyChangedLightsAndEnvironmentAreSent)
{
    // The light is made before the system is loaded, so the frame in LoadSystem already sends it.
    Light& light = m_Scene.MakeLight(kLightPoint, Vector3f(0, 2, 0));
    LoadSystem();
    EXPECT_EQ(CountOf(m_Executed, "SetEnvironment"), 1u) << "the environment after the scene's synchronisation";
    EXPECT_EQ(CountOf(m_Executed, "UpdateLight"), 1u);
    EXPECT_EQ(Manager().GetLightCount(), 1u);

    m_Executed.clear();
    RunFrame();
    RunFrame();
    EXPECT_EQ(CountLightAndEnvironmentCommands(m_Executed), 0u);
    // The kit still ran frames, so the zero above means nothing was resent, not that nothing ran.
    EXPECT_GE(CountOf(m_Executed, "Frame"), 1u);

    m_Executed.clear();
    light.SetColor(ColorRGBAf(1, 0, 0));
    RunFrame();
    // A changed light goes out as one removal and one update, not as an update alone.
    EXPECT_EQ(CountOf(m_Executed, "RemoveLight"), 1u);
    EXPECT_EQ(CountOf(m_Executed, "UpdateLight"), 1u);

    m_Executed.clear();
    m_Scene.Settings().SetAmbientIntensity(0.0f);
    RunFrame();
    // Zero intensity takes the environment away instead of sending a black one, and everything is
    // marked as changed once.
    EXPECT_EQ(CountOf(m_Executed, "RemoveEnvironment"), 1u);
    EXPECT_EQ(CountOf(m_Executed, "MarkAllChanged"), 1u);

    // Realtime lightmaps off: nothing at all, the kit keeps its state.
    m_Executed.clear();
    m_Settings->GetGISettings().m_EnableRealtimeLightmaps = false;
    light.SetColor(ColorRGBAf(0, 1, 0));
    Manager().Update();
    Manager().GetUpdateManager()->FlushCommands();
    // Every recorded command must be a flush, although the light has just changed colour.
    EXPECT_EQ(m_Executed.size(), CountOf(m_Executed, "Flush"));
}

TEST_F(GIPerFrameUpdateTest, EmissionChangesQueueTheirSystemOnceForTheAlbedoUpload)
{
    LoadSystem();
    MeshRenderer* outside = static_cast<MeshRenderer*>(Object::Produce(MeshRenderer::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    EXPECT_FALSE(Manager().UpdateRendererEmission(*outside, Vector4f(1, 0, 0, 1))) << "not in the scene mapping";
    EXPECT_TRUE(Manager().GetPendingAlbedoUpload().empty());
    Object::DestroyAndFree(outside);

    EXPECT_TRUE(Manager().RendererMaterialsChanged(9001));
    EXPECT_TRUE(Manager().RendererMaterialsChanged(9002));
    // Both renderers belong to the same system, so the second report must not queue it again.
    EXPECT_EQ(std::count(Manager().GetPendingMaterialRefresh().begin(), Manager().GetPendingMaterialRefresh().end(), SystemGuid()), 1);
    EXPECT_FALSE(Manager().RendererMaterialsChanged(12345));

    RadiosityData* data = Manager().GetRepository().FindSystemData(HashOf(m_Description.systems[0].radiositySystemHash));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(EnlightenRuntimeManager::SetEmissiveColour(GIKit::GeoGuid::FromBytes(MaterialHash(1).u64), data, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.75f)));
    // The colour is converted from sRGB to linear, 0.5 becoming about 0.2140, while alpha is
    // stored as given. Quad 1's hash leads to entry 1 of the workspace.
    EXPECT_NEAR(data->GetDynamicMaterialWorkspace()->Entries()[1].emissive.r, 0.2140f, 1e-4f);
    EXPECT_FLOAT_EQ(data->GetDynamicMaterialWorkspace()->Entries()[1].emissive.a, 0.75f);
    EXPECT_FALSE(EnlightenRuntimeManager::SetEmissiveColour(GIKit::GeoGuid::FromBytes(MaterialHash(1).u64), nullptr, ColorRGBAf()));

    m_Executed.clear();
    EXPECT_FALSE(Manager().IssueAlbedoUpdate(GIKit::GeoGuid::FromWords(1, 2))) << "a system without data";
    EXPECT_TRUE(Manager().IssueAlbedoUpdate(SystemGuid()));
    Manager().GetUpdateManager()->FlushCommands();
    // Only the accepted request reaches the kit, as a single "Host" command; the refused one adds
    // nothing.
    EXPECT_EQ(CountOf(m_Executed, "Host"), 1u);
}
