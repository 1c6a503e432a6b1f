#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/RenderLoops/SkyboxRendering.h"
#include "tests/Runtime/RenderLoops/Fixtures/SkyShaders.h"
#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace skyboxtests
{
using namespace renderloopscenes;
using skyshaders::SkyPass;

// The solid angle of the spherical triangle of three unit vectors.
double SolidAngle(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const double triple = Dot(a, Cross(b, c));
    const double denominator = 1.0 + Dot(a, b) + Dot(b, c) + Dot(c, a);
    return 2.0 * std::atan2(std::fabs(triple), denominator);
}

TEST(SkySphereTest, ThreeSubdivisionsGive512TrianglesAndRefinementCoversTheSphereOnce)
{
    SkySphereTriangles subdivided = OctahedronTriangles();
    ASSERT_EQ(subdivided.size(), 24u);
    for (int round = 0; round < 3; ++round)
        SubdivideSkySphere(subdivided);
    EXPECT_EQ(subdivided.size() / 3, 512u);

    const SkySphereTriangles sphere = GenerateSkySphere();
    ASSERT_EQ(sphere.size() % 3, 0u);
    EXPECT_GT(sphere.size(), subdivided.size()) << "the horizon refinement adds triangles";
    double area = 0.0;
    for (size_t i = 0; i < sphere.size(); i += 3)
    {
        const Vector3f& a = sphere[i];
        const Vector3f& b = sphere[i + 1];
        const Vector3f& c = sphere[i + 2];
        for (const Vector3f* v : {&a, &b, &c})
            ASSERT_NEAR(Magnitude(*v), 1.0f, 1e-6f) << "vertex " << i;
        // Wound like the box's faces: the flat normal faces the centre.
        ASSERT_LT(Dot(Cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << i / 3;
        area += SolidAngle(a, b, c);
    }
    EXPECT_NEAR(area, 4.0 * M_PI, 1e-4);
}

constexpr int kSkyMaterial = 16;
constexpr int kWhiteMaterial = 17;
const char* const kLookUp = R"("m_LocalRotation": {"x": -0.7071068, "y": 0, "z": 0, "w": 0.7071068}, )";

class SkyboxPixelsTest : public PixelSceneTest
{
protected:
    // A camera at z = -5 clearing to the skybox of the passes, a white quad in front of it.
    void UseSkyScene(const std::vector<SkyPass>& passes, bool orthographic, const char* rotation = "")
    {
        const std::string shaderPath = bundle.Path() + "/Sky.shader";
        std::ofstream(shaderPath) << skyshaders::SkyShaderText("Test/Sky", passes);
        const std::string solid = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
        std::string camera = CameraObjects(1, orthographic);
        camera.replace(camera.find(R"("m_ClearFlags": 2)"), 17, R"("m_ClearFlags": 1)");
        const std::string position = R"("m_LocalPosition": {"x": 0, "y": 0, "z": -5}, )";
        camera.insert(camera.find(position) + position.size(), rotation);
        Replace("level0", R"({"objects": [)" + QuadMesh() + "," + ShaderObject(11, "Sky", shaderPath) + "," +
                              ShaderObject(12, "Solid Colour", solid) + "," +
                              MaterialObject(kSkyMaterial, 11, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," +
                              MaterialObject(kWhiteMaterial, 12, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + camera + "," +
                              R"({"pathID": 5, "class": "RenderSettings", "fields": {"m_AmbientMode": 3, "m_SkyboxMaterial": )" +
                              Reference(kSkyMaterial) + "}}," + QuadObject(20, "Quad", R"({"x": 0, "y": 0, "z": 0})", kWhiteMaterial) + "]}");
    }
};

TEST_F(SkyboxPixelsTest, ASixPassSkyboxShowsEachFaceInItsDirectionBehindGeometry)
{
    UseSkyScene(skyshaders::SixFaceColours(), false);
    Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.At(4, 4), (Rgb {255, 0, 0})) << "looking along +z: face 0";
    EXPECT_EQ(frame.At(60, 58), (Rgb {255, 0, 0}));
    EXPECT_EQ(frame.At(32, 32), (Rgb {255, 255, 255})) << "the quad stays in front of the sky";

    UseSkyScene(skyshaders::SixFaceColours(), false, kLookUp);
    frame = RenderOneFrame();
    EXPECT_EQ(frame.At(4, 4), (Rgb {255, 0, 255})) << "looking up: face 4";
    EXPECT_EQ(frame.At(32, 60), (Rgb {255, 0, 255}));
}

TEST_F(SkyboxPixelsTest, AnOrthographicCameraStillDrawsTheSkyBehindGeometry)
{
    UseSkyScene(skyshaders::SixFaceColours(), true);
    const Frame frame = RenderOneFrame();
    EXPECT_EQ(frame.At(5, 5), (Rgb {255, 0, 0}));
    EXPECT_EQ(frame.At(32, 32), (Rgb {255, 255, 255}));
}

// Five passes draw the sphere with every pass; the last writes the sky's light direction
// (as 0.5 + 0.5 d) and adds the light's red to blue. Without a sun: (0, 0, -1) and black.
TEST_F(SkyboxPixelsTest, FivePassesDrawTheSphereLitByTheDefaultSunlessLight)
{
    std::vector<SkyPass> passes = skyshaders::SixFaceColours();
    passes.resize(4);
    passes.push_back({"vec4(_WorldSpaceLightPos0.xyz * 0.5 + 0.5 + vec3(0.0, 0.0, _LightColor0.r), 1.0)", ""});
    UseSkyScene(passes, false);
    const Frame frame = RenderOneFrame();
    ExpectNearRgb(frame.At(4, 4), {128, 128, 0}, "corner");
    ExpectNearRgb(frame.At(60, 60), {128, 128, 0}, "opposite corner");
    EXPECT_EQ(frame.At(32, 32), (Rgb {255, 255, 255}));
}

// Seven passes draw the sphere too, but only passes that light nothing: the last, a shadow
// caster, is skipped, so pass 5's cyan stays on top.
TEST_F(SkyboxPixelsTest, SevenPassesDrawTheSphereWithItsUnlitPassesOnly)
{
    std::vector<SkyPass> passes = skyshaders::SixFaceColours();
    passes.push_back({"vec4(1.0)", "ShadowCaster"});
    UseSkyScene(passes, false, kLookUp);
    const Frame frame = RenderOneFrame();
    EXPECT_EQ(frame.At(4, 4), (Rgb {0, 255, 255}));
    EXPECT_EQ(frame.At(60, 60), (Rgb {0, 255, 255}));
}

// Under "-runNativeTests" the sphere's buffers are let go after each draw: the next frame makes them
// again and still shows the sky.
TEST_F(SkyboxPixelsTest, UnderNativeTestsTheSphereIsMadeAgainForEachFrame)
{
    std::vector<SkyPass> passes = skyshaders::SixFaceColours();
    passes.resize(5);
    UseSkyScene(passes, false);
    const std::string capture = bundle.Path() + "/frame.ppm";
    const ProcessResult result =
        RunPlayer("--frames 3 --screen 64x64 --bundle '" + bundle.Path() + "' --capture '" + capture + "' -runNativeTests");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Frame last = ReadPortablePixmap(capture);
    ASSERT_EQ(last.width, 64);
    EXPECT_NE(last.At(4, 4), (Rgb {0, 0, 0})) << "the third frame's sky";
    EXPECT_EQ(last.At(4, 4), last.At(60, 60));
    EXPECT_EQ(last.At(32, 32), (Rgb {255, 255, 255}));
}
}
