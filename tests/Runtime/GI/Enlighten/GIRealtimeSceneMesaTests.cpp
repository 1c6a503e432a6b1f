#include "GIMesaTestSupport.h"
#include "GIRuntimeTestSupport.h"
#include "GISceneTestSupport.h"

#include "Platform/GIKit/Encoding.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/Texture2D.h"

using namespace GIDataTest;
using namespace GIRuntimeTest;

namespace
{
struct Rgb
{
    float r, g, b;
};

// A grey floor and a red wall standing on its far edge, lit by a point light in front of the wall
// with no ambient light: what the kit's output shows on the floor is the light the wall bounces.
// The albedo comes from the materials' meta passes drawn on Mesa.
class GIRealtimeSceneMesaTest : public GIRuntimeTest::GIRuntimeTest
{
protected:
    void SetUp() override
    {
        GIRuntimeTest::SetUp();
        if (!m_Mesa.Available())
            GTEST_SKIP() << "no OpenGL ES context";
        m_Scene.Settings().SetAmbientIntensity(0.0f);
        m_Light = &m_Scene.MakeLight(kLightPoint, Vector3f(2.5f, 1.5f, 0.0f), Quaternionf::Identity(),
                                     [](SharedLightData& data) { data.range = 12.0f; data.intensity = 1.0f; });

        m_Description.formFactorSamples = 2;
        m_Description.skyRays = 16;
        m_Description.atlases.push_back(GIPrecompute::Atlas { 32, MakeHash(0xe0, 1) });
        GIPrecompute::System system = OneQuadSystem(0x70, 9, 16, 24);
        GIPrecompute::Quad& floor = system.quads[0];
        floor.origin = { -4, 0, -4 };
        floor.edgeU = { 0, 0, 8 };
        floor.edgeV = { 8, 0, 0 };
        floor.clustersU = floor.clustersV = 4;
        floor.outputRect = { 0, 0, 16, 16 };
        GIPrecompute::Quad wall;
        wall.origin = { 4, 0, -4 };
        wall.edgeU = { 0, 0, 8 };
        wall.edgeV = { 0, 3, 0 };
        wall.clustersU = 4;
        wall.clustersV = 2;
        wall.outputRect = { 0, 16, 16, 24 };
        system.quads.push_back(wall);
        m_Description.systems.push_back(system);
        const std::string folder = WriteFolder(m_Description, "realtime_scene");

        m_Wall = m_Mesa.QuadRenderer(m_Mesa.SolidColourMaterial(ColorRGBAf(0.9f, 0.1f, 0.05f)));
        MeshRenderer* floorRenderer = m_Mesa.QuadRenderer(m_Mesa.SolidColourMaterial(ColorRGBAf(0.7f, 0.7f, 0.7f)));
        SetMappingWithRenderers(m_Description, { floorRenderer->GetInstanceID(), m_Wall->GetInstanceID() },
                                { Vector4f(1.0f, 16.0f / 24.0f, 0.0f, 0.0f), Vector4f(1.0f, 8.0f / 24.0f, 0.0f, 16.0f / 24.0f) });
        Manager().SyncWithSceneMapping(folder.c_str());
    }

    // Runs frames until the kit solved one with the inputs sent before and its output is applied.
    void RunUntilSolved()
    {
        for (int i = 0; i < 3; ++i)
        {
            Manager().Update();
            Manager().GetUpdateManager()->FlushCommands();
        }
    }

    // The floor's output rows (x along the floor towards the wall) from..to, averaged.
    Rgb FloorRows(int from, int to)
    {
        Texture2D* output = Manager().GetSystemTexture(HashOf(m_Description.systems[0].radiositySystemHash), 0);
        PixelImageView pixels;
        EXPECT_TRUE(output != nullptr && output->GetImageView(pixels, 0, 0));
        Rgb sum { 0, 0, 0 };
        int count = 0;
        for (int y = from; y <= to && pixels.HasData(); ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                float rgb[3];
                GIKit::DecodeRGBM(pixels.Row(y) + x * 4, rgb);
                sum.r += rgb[0];
                sum.g += rgb[1];
                sum.b += rgb[2];
                ++count;
            }
        }
        return count > 0 ? Rgb { sum.r / count, sum.g / count, sum.b / count } : sum;
    }

    GIMesaTest::MesaDeviceAndObjects m_Mesa;
    GISceneTest::GISceneObjects m_Scene;
    GIPrecompute::Description m_Description;
    Light* m_Light = nullptr;
    MeshRenderer* m_Wall = nullptr;
};
}

TEST_F(GIRealtimeSceneMesaTest, TheFloorShowsTheWallsBouncedLight)
{
    RunUntilSolved();
    const Rgb nearWall = FloorRows(11, 15);
    const Rgb far = FloorRows(0, 4);
    EXPECT_GT(nearWall.r, 2.0f * nearWall.g) << nearWall.r << " " << nearWall.g;
    EXPECT_GT(nearWall.r, far.r);
    EXPECT_GT(nearWall.r, 0.01f);

    m_Light->SetEnabled(false);
    RunUntilSolved();
    const Rgb dark = FloorRows(0, 15);
    EXPECT_LT(dark.r + dark.g + dark.b, 2.0f / 255.0f * 3.0f);

    ASSERT_TRUE(Manager().UpdateRendererEmission(*m_Wall, Vector4f(0.0f, 0.0f, 1.0f, 1.0f)));
    RunUntilSolved();
    const Rgb blue = FloorRows(11, 15);
    EXPECT_GT(blue.b, 2.0f * blue.r);
    EXPECT_GT(blue.b, 2.0f * blue.g);
}
