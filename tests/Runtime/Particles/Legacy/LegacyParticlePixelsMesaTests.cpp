#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PixelScenes.h"

// A named namespace: the unity batch sees these helpers beside the engine's own names.
namespace legacypixels
{
using namespace pixelscenes;

// The white material, the orthographic camera and one legacy effect at x = 0.5: a single white
// billboard of size 2 that lives for the whole run, drawn with a white solid colour.
std::string OneBillboardScene()
{
    return R"({"objects": [
        )" + WhiteMaterialAndOrthographicCamera() + R"(
        {"pathID": 20, "class": "GameObject", "fields": {"m_Name": "Spark", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(21) + R"(}, {"first": 15, "second": )" + Reference(22) + R"(}, {"first": 12, "second": )" + Reference(23) +
           R"(}, {"first": 26, "second": )" + Reference(24) + R"(}]}},
        {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_LocalPosition": {"x": 0.5, "y": 0, "z": 0}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 22, "class": "EllipsoidParticleEmitter", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_OneShot": true, "minEmission": 1, "maxEmission": 1, "minSize": 2, "maxSize": 2, "minEnergy": 1000, "maxEnergy": 1000,
            "m_Ellipsoid": {"x": 0, "y": 0, "z": 0}}},
        {"pathID": 23, "class": "ParticleAnimator", "fields": {"m_GameObject": )" + Reference(20) + R"(, "Does Animate Color?": false}},
        {"pathID": 24, "class": "ParticleRenderer", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_Enabled": true, "m_Materials": [)" + Reference(12) + R"(], "m_MaxParticleSize": 1}}]})";
}

using LegacyParticlePixelsTest = AlteredDemoBundleTest;

TEST_F(LegacyParticlePixelsTest, OneWhiteBillboardFillsItsSquare)
{
    Replace("level0", OneBillboardScene());
    const std::string capture = bundle.Path() + "/frame.ppm";
    const ProcessResult result = RunPlayer("--frames 3 --screen 64x64 --bundle '" + bundle.Path() + "' --capture '" + capture + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Frame frame = ReadPortablePixmap(capture);
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 64);
    // The square spans x -0.5..1.5 and y -1..1: pixels 24..55 across and 16..47 up, give or take one.
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    for (const auto& [x, y] : {std::pair{25, 17}, {54, 17}, {25, 46}, {54, 46}, {40, 32}})
        EXPECT_EQ(frame.At(x, y), white) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{22, 32}, {57, 32}, {40, 14}, {40, 49}, {5, 5}})
        EXPECT_EQ(frame.At(x, y), black) << x << ", " << y;
}
}
