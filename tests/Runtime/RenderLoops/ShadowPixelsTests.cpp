#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace shadowpixels
{
using namespace renderloopscenes;

constexpr int kFrameSize = 256;
constexpr int kShadowedShader = 11;

std::string ShadowedShader()
{
    return ShaderObject(kShadowedShader, "Shadowed Colour", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-ShadowedColor.shader");
}

using ShadowPixelsTest = PixelSceneTest;

TEST_F(ShadowPixelsTest, ADirectionalLightShadowsThePlaneBehindTheCaster)
{
    // The map covers the whole shadow distance, so a frame this size gives it texels small enough for the caster. The demo's
    // quality level (two cascades, soft shadows allowed) has the plane read the collected
    // "Screenspace ShadowMap" rather than the cascades.
    Replace("level0", CasterOnPlane(ShadowedShader(), 1, ShadowedLight(60, kLightTurned35DegreesAboutY)));
    const Frame frame = RenderOneFrame("256x256");
    ASSERT_EQ(frame.width, kFrameSize);
    EXPECT_EQ(frame.At(88, 128), (Rgb{0, 255, 0})) << "the caster itself";
    EXPECT_EQ(frame.At(132, 128), (Rgb{0, 0, 0})) << "the plane in the caster's shadow";
    EXPECT_EQ(frame.At(180, 128), (Rgb{255, 255, 255})) << "the plane beside the shadow";
    EXPECT_EQ(frame.At(132, 176), (Rgb{255, 255, 255})) << "the plane above the shadow";
}

// The demo shader with an additive pass for the other lights: the copy of its base pass, blended
// onto it.
std::string ShaderWithAdditivePass()
{
    const std::string text = ReadSourceFile("Tools/DemoBundle/Demo-ShadowedColor.shader");
    const std::string baseTag = R"(Tags { "LightMode" = "ForwardBase" })";
    const size_t base = text.rfind(" Pass {", text.find(baseTag));
    const size_t caster = text.find(" Pass {", base + 1);
    std::string additive = text.substr(base, caster - base);
    additive.replace(additive.find(baseTag), baseTag.size(), R"(Tags { "LightMode" = "ForwardAdd" })" "\n  Blend One One\n  ZWrite Off");
    return text.substr(0, caster) + additive + text.substr(caster);
}

// A light of the type (0 spot, 2 point) at (0, 0, -3) looking along +z, with hard shadows of
// strength 1.
std::string LocalShadowedLight(int firstPathID, int type)
{
    const std::string id = std::to_string(firstPathID);
    return R"({"pathID": )" + id + R"(, "class": "GameObject", "fields": {"m_Name": "Light )" + id +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(firstPathID + 1) +
           R"(}, {"first": 108, "second": )" + Reference(firstPathID + 2) + R"(}]}},
        {"pathID": )" + std::to_string(firstPathID + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" +
           Reference(firstPathID) + R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -3}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": )" + std::to_string(firstPathID + 2) + R"(, "class": "Light", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": 1, "m_Type": )" + std::to_string(type) + R"(, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1,
           "m_Range": 10, "m_SpotAngle": 90, "m_Shadows": {"m_Type": 1, "m_Strength": 1, "m_Bias": 0.05, "m_NormalBias": 0}}})";
}

class LocalLightShadowPixelsTest : public PixelSceneTest
{
protected:
    // A grey plane (half-size 2) at z = 0 and a green caster (half-size 0.25) at (-0.4, 0, -1.5)
    // under the light, seen by the perspective camera at z = -5. From the light the caster's
    // shadow spans x -1.3 .. -0.3 and y -0.5 .. 0.5 on the plane: pixels 70 to 115 and 106 to
    // 150 at 256 x 256; the caster itself covers pixels 87 to 118, so 71 to 86 show the shadow.
    Frame RenderCasterUnder(int lightType)
    {
        const std::string shaderPath = bundle.Path() + "/Additive Shadowed.shader";
        std::ofstream(shaderPath) << ShaderWithAdditivePass();
        Replace("level0", R"({"objects": [)" + QuadMesh() + "," + ShaderObject(kShadowedShader, "Additive Shadowed", shaderPath) + "," +
                              MaterialObject(13, kShadowedShader, R"({"r": 0.5, "g": 0.5, "b": 0.5, "a": 1})") + "," +
                              MaterialObject(14, kShadowedShader, R"({"r": 0, "g": 0.5, "b": 0, "a": 1})") + "," + CameraObjects(1, false) + "," +
                              QuadObject(20, "Plane", R"({"x": 0, "y": 0, "z": 0})", 13, 2.0f) + "," +
                              QuadObject(30, "Caster", R"({"x": -0.4, "y": 0, "z": -1.5})", 14, 0.25f) + "," +
                              LocalShadowedLight(60, lightType) + "]}");
        return RenderOneFrame("256x256");
    }

    static void ExpectShadowLeftOfTheCaster(const Frame& frame)
    {
        ASSERT_EQ(frame.width, kFrameSize);
        const Rgb shadowed = frame.At(78, 128);
        const Rgb litRight = frame.At(180, 128);
        const Rgb litLeft = frame.At(60, 128);
        const Rgb litAbove = frame.At(78, 170);
        EXPECT_EQ(litRight, litLeft) << "the plane lit on both sides of the shadow";
        EXPECT_EQ(litRight, litAbove) << "the plane lit above the shadow";
        EXPECT_GE(litRight[0] - shadowed[0], 100) << "the plane in the caster's shadow is darker";
        EXPECT_EQ(shadowed[0], shadowed[2]) << "the shadowed plane stays grey";
        EXPECT_EQ(frame.At(103, 128)[0], 0) << "the green caster itself";
    }
};

TEST_F(LocalLightShadowPixelsTest, ASpotLightShadowsThePlaneWhereTheCasterBlocksIt)
{
    ExpectShadowLeftOfTheCaster(RenderCasterUnder(0));
}

TEST_F(LocalLightShadowPixelsTest, APointLightShadowsThePlaneWhereTheCasterBlocksIt)
{
    ExpectShadowLeftOfTheCaster(RenderCasterUnder(2));
}
}
