#include <gtest/gtest.h>

#include <string>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace shadowpixels
{
using namespace renderloopscenes;

constexpr int kFrameSize = 64;
constexpr int kShadowedShader = 11;

std::string ShadowedShader()
{
    return ShaderObject(kShadowedShader, "Shadowed Colour", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-ShadowedColor.shader");
}

// A light with shadows of strength 1, turned by the quaternion.
std::string ShadowedLight(int firstPathID, int type, const char* rotation, const char* position, float range, float spotAngle)
{
    const std::string id = std::to_string(firstPathID);
    return R"({"pathID": )" + id + R"(, "class": "GameObject", "fields": {"m_Name": "Light )" + id +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(firstPathID + 1) +
           R"(}, {"first": 108, "second": )" + Reference(firstPathID + 2) + R"(}]}},
        {"pathID": )" + std::to_string(firstPathID + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" +
           Reference(firstPathID) + R"(, "m_LocalPosition": )" + position + R"(, "m_LocalRotation": )" + rotation +
           R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": )" + std::to_string(firstPathID + 2) + R"(, "class": "Light", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": 1, "m_Type": )" + std::to_string(type) + R"(, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1, "m_Range": )" +
           std::to_string(range) + R"(, "m_SpotAngle": )" + std::to_string(spotAngle) +
           R"(, "m_Shadows": {"m_Type": 1, "m_Strength": 1, "m_Bias": 0.05, "m_NormalBias": 0}}})";
}

// A perspective camera at z = -5 looking at a white plane (half-size 2) at z = 0, and a green
// caster (half-size 0.3) at (-0.5, 0, -1) in front of it, both of the shadowed shader. Pixel x of
// a point at depth d from the camera: 32 + x / (d tan 30) * 32.
std::string CasterOnPlane(const std::string& light)
{
    return R"({"objects": [)" + QuadMesh() + "," + ShadowedShader() + "," + MaterialObject(13, kShadowedShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") +
           "," + MaterialObject(14, kShadowedShader, R"({"r": 0, "g": 1, "b": 0, "a": 1})") + "," + CameraObjects(1, false) + "," +
           QuadObject(20, "Plane", R"({"x": 0, "y": 0, "z": 0})", 13, 2.0f) + "," +
           QuadObject(30, "Caster", R"({"x": -0.5, "y": 0, "z": -1})", 14, 0.3f) + "," + light + "]}";
}

using ShadowPixelsTest = PixelSceneTest;

TEST_F(ShadowPixelsTest, ADirectionalLightShadowsThePlaneBehindTheCaster)
{
    // Turned 35 degrees about y: the light travels along (0.57, 0, 0.82), so the caster's shadow
    // on the plane spans x -0.1 .. 0.5 (pixels 31 to 37) and leaves the rest of the plane lit.
    Replace("level0", CasterOnPlane(ShadowedLight(60, 1, R"({"x": 0, "y": 0.3007058, "z": 0, "w": 0.9537170})", R"({"x": 0, "y": 0, "z": -3})", 10.0f, 30.0f)));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    EXPECT_EQ(frame.At(25, 32), (Rgb{0, 255, 0})) << "the caster itself";
    EXPECT_EQ(frame.At(35, 32), (Rgb{0, 0, 0})) << "the plane in the caster's shadow";
    EXPECT_EQ(frame.At(45, 32), (Rgb{255, 255, 255})) << "the plane beside the shadow";
    EXPECT_EQ(frame.At(35, 44), (Rgb{255, 255, 255})) << "the plane above the shadow";
}
}
