#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PixelScenes.h"

// A named namespace: the unity batch sees these helpers beside the engine's own names.
namespace particlepixels
{
using namespace pixelscenes;

// The white material, the orthographic camera and one particle system at x = 0.5 whose single
// burst particle of size 2 stands still for the whole run, drawn by its renderer in white.
std::string OneParticleScene(const std::string& rendererFields)
{
    return R"({"objects": [
        )" + WhiteMaterialAndOrthographicCamera() + R"(
        {"pathID": 20, "class": "GameObject", "fields": {"m_Name": "Spark", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(21) + R"(}, {"first": 198, "second": )" + Reference(22) + R"(}, {"first": 199, "second": )" + Reference(23) + R"(}]}},
        {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_LocalPosition": {"x": 0.5, "y": 0, "z": 0}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 22, "class": "ParticleSystem", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "lengthInSec": 100, "looping": false, "playOnAwake": true,
            "InitialModule": {"startLifetime": {"scalar": 1000}, "startSpeed": {"scalar": 0}, "startSize": {"scalar": 2}, "maxNumParticles": 10},
            "ShapeModule": {"enabled": false},
            "EmissionModule": {"rate": {"scalar": 0}, "m_BurstCount": 1, "cnt0": 1, "cntmax0": 1, "time0": 0}}},
        {"pathID": 23, "class": "ParticleSystemRenderer", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_Enabled": true, "m_Materials": [)" + Reference(12) + "]" + rendererFields + "}}]}";
}

using ParticlePixelsTest = PixelSceneTest;

TEST_F(ParticlePixelsTest, OneWhiteBillboardFillsItsSquare)
{
    Replace("level0", OneParticleScene(R"(, "m_MaxParticleSize": 1, "m_SortMode": 1)"));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 64);
    // The square spans x -0.5..1.5 and y -1..1: pixels 24..55 across and 16..47 up, give or take one.
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    for (const auto& [x, y] : {std::pair{25, 17}, {54, 17}, {25, 46}, {54, 46}, {40, 32}})
        EXPECT_EQ(frame.At(x, y), white) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{22, 32}, {57, 32}, {40, 14}, {40, 49}, {5, 5}})
        EXPECT_EQ(frame.At(x, y), black) << x << ", " << y;
}

TEST_F(ParticlePixelsTest, UnknownRenderModeDrawsNothing)
{
    Replace("level0", OneParticleScene(R"(, "m_RenderMode": 9)"));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.At(40, 32), (Rgb{0, 0, 0}));
}
}
