#include <gtest/gtest.h>

#include <string>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace prepasspixels
{
using namespace renderloopscenes;

constexpr int kPrePassShader = 11;
constexpr int kSolidShader = 12;
constexpr uint32_t kAllButLayer8 = 0xFFFFFEFFu;
constexpr int kDeferredLighting = 2;

std::string PointLight(int firstPathID, const char* position, const char* color, float range, uint32_t cullingMask)
{
    const std::string id = std::to_string(firstPathID);
    return R"({"pathID": )" + id + R"(, "class": "GameObject", "fields": {"m_Name": "Light )" + id +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(firstPathID + 1) +
           R"(}, {"first": 108, "second": )" + Reference(firstPathID + 2) + R"(}]}},
        {"pathID": )" + std::to_string(firstPathID + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" +
           Reference(firstPathID) + R"(, "m_LocalPosition": )" + position + R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": )" + std::to_string(firstPathID + 2) + R"(, "class": "Light", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": 1, "m_Type": 2, "m_Color": )" + color + R"(, "m_Intensity": 1, "m_Range": )" + std::to_string(range) +
           R"(, "m_CullingMask": {"m_Bits": )" + std::to_string(cullingMask) + "}}}";
}

std::string OnLayer(std::string object, int layer)
{
    const std::string active = R"("m_IsActive": true, )";
    object.insert(object.find(active) + active.size(), R"("m_Layer": )" + std::to_string(layer) + ", ");
    return object;
}

// Left: a prepass quad on layer 0; right: one on layer 8; above: a quad whose shader has only a
// forward pass. One point light of range 10 holds the camera (drawn from inside, no marking); the
// other, of range 3 in front of the quads, excludes layer 8 (stencil-marked volume, layer bit).
std::string LightsScene(bool withLights)
{
    const std::string fixtures = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/";
    const std::string solid = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
    std::string scene = R"({"objects": [)" + QuadMesh() + "," + ShaderObject(kPrePassShader, "PrePass Colour", fixtures + "PrePassColour.shader") +
                        "," + ShaderObject(kSolidShader, "Solid Colour", solid) + "," +
                        MaterialObject(13, kPrePassShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," +
                        MaterialObject(14, kSolidShader, R"({"r": 1, "g": 0, "b": 0, "a": 1})") + "," + CameraObjects(kDeferredLighting, false) + "," + QuadObject(20, "Layer 0", R"({"x": -1.2, "y": 0, "z": 0})", 13, 0.8f) + "," +
                        OnLayer(QuadObject(30, "Layer 8", R"({"x": 1.2, "y": 0, "z": 0})", 13, 0.8f), 8) + "," +
                        QuadObject(40, "Forward Only", R"({"x": 0, "y": 2, "z": 0})", 14, 0.5f);
    if (withLights)
        scene += "," + PointLight(60, R"({"x": 0, "y": 0, "z": -1})", R"({"r": 0.5, "g": 1, "b": 1, "a": 1})", 10.0f, 0xFFFFFFFFu) + "," +
                 PointLight(70, R"({"x": 0, "y": 0, "z": -1})", R"({"r": 1, "g": 0.5, "b": 1, "a": 1})", 3.0f, kAllButLayer8);
    return scene + "]}";
}

void ExpectNear(const Rgb& actual, const Rgb& expected, const char* what)
{
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 2) << what << ", channel " << channel;
}

using PrePassPixelsTest = PixelSceneTest;

// Pixel x = 32 + 32 * world x / (5 tan 30°) at z = 0: the quads' centres at x = 19 and 45.
TEST_F(PrePassPixelsTest, EachLightMultipliesTheLightBufferOnlyOverTheLayersItLights)
{
    Replace("level0", LightsScene(true));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ExpectNear(frame.At(19, 32), {128, 128, 255}, "layer 0: both lights");
    ExpectNear(frame.At(45, 32), {128, 255, 255}, "layer 8: only the light of every layer");
    ExpectNear(frame.At(32, 54), {255, 0, 0}, "the forward-only object, drawn by the forward loop");
    EXPECT_EQ(frame.At(32, 5), (Rgb{0, 0, 0})) << "the background";
}

TEST_F(PrePassPixelsTest, WithoutLightsTheFakeLightBufferLeavesObjectsUnlit)
{
    Replace("level0", LightsScene(false));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ExpectNear(frame.At(19, 32), {255, 255, 255}, "a white fake light buffer");
    ExpectNear(frame.At(45, 32), {255, 255, 255}, "a white fake light buffer");
    ExpectNear(frame.At(32, 54), {255, 0, 0}, "the forward-only object");
}
}
