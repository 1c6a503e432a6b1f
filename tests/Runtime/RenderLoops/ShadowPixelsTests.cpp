#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/Runtime/RenderLoops/Fixtures/PassShaders.h"
#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace shadowpixels
{
using namespace renderloopscenes;
using namespace passshaders;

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

TEST_F(ShadowPixelsTest, TheScreenSpaceMaskReadsZeroUnderTheCastersShadowAndOneElsewhere)
{
    // A full-screen quad between the camera and the scene, drawn last among the opaque objects as a
    // receiver of the main light, shows the collected mask under each pixel as it is.
    const std::string showMask = ColourShaderText(
        "Test/Show Mask", R"("Queue" = "AlphaTest")", {{"vec4(vec3(texelFetch(_ShadowMapTexture, ivec2(gl_FragCoord.xy), 0).r), 1.0)",
                                                       "uniform highp sampler2D _ShadowMapTexture;\n", "ForwardBase", "  ZTest Always ZWrite Off Cull Off\n"}});
    const std::string showMaskPath = bundle.Path() + "/Show Mask.shader";
    std::ofstream(showMaskPath) << showMask;
    std::string scene = CasterOnPlane(ShadowedShader(), 1, ShadowedLight(60, kLightTurned35DegreesAboutY));
    scene.insert(scene.rfind("]}"), "," + ShaderObject(50, "Show Mask", showMaskPath) + "," + MaterialObject(51, 50, R"({"r": 1, "g": 1, "b": 1, "a": 1})") +
                                        "," + QuadObject(80, "Mask Display", R"({"x": 0, "y": 0, "z": -2})", 51, 2.5f));
    Replace("level0", scene);
    const Frame frame = RenderOneFrame("256x256");
    ASSERT_EQ(frame.width, kFrameSize);
    EXPECT_EQ(frame.At(132, 128), (Rgb{0, 0, 0})) << "under the caster's shadow";
    EXPECT_EQ(frame.At(180, 128), (Rgb{255, 255, 255})) << "the plane beside the shadow";
    EXPECT_EQ(frame.At(132, 176), (Rgb{255, 255, 255})) << "the plane above the shadow";
    EXPECT_EQ(frame.At(88, 128), (Rgb{255, 255, 255})) << "the caster, lit";
}

TEST_F(ShadowPixelsTest, AReceiverWithHugeBoundsLeavesTheShadowWhole)
{
    // A quad batch gives its renderer huge bounds so that it is never culled, and a renderer whose
    // material slot is empty draws with the default material: either way a shadow receiver that
    // casts nothing reaches 50000 units along the light. Only its part inside the view may set the
    // depth range of the 16-bit map, or the caster's depth (1.22 from the plane) is lost in one
    // texel step.
    const std::string prePassShader = bundle.Path() + "/PrePass Shadowed.shader";
    std::ofstream(prePassShader) << WithDemoShadowCasterPass(ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/PrePassColour.shader"));
    const struct
    {
        const char* path;
        int renderingPath;
        std::string shader;
        int receiverMaterial;
        int lit;  // a lit white channel: full in the unlit forward shader, N.L in the light prepass
    } cases[] = {{"forward, solid-colour material", 1, ShadowedShader(), 51, 255},
                 {"forward, empty material slot", 1, ShadowedShader(), 0, 255},
                 {"prepass, empty material slot", 2, ShaderObject(kShadowedShader, "PrePass Shadowed", prePassShader), 0, kLitByLightTurned35}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string scene = CasterOnPlane(c.shader, c.renderingPath, ShadowedLight(60, kLightTurned35DegreesAboutY));
        const std::string solidColour = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
        scene.insert(scene.rfind("]}"), "," + ShaderObject(50, "Solid Colour", solidColour) + "," +
                                            MaterialObject(51, 50, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," +
                                            QuadObject(80, "Huge Receiver", R"({"x": 0, "y": 0, "z": 2})", c.receiverMaterial, 50000.0f));
        Replace("level0", scene);
        const Frame frame = RenderOneFrame("256x256");
        ASSERT_EQ(frame.width, kFrameSize);
        ExpectNearRgb(frame.At(132, 128), {0, 0, 0}, "the plane in the caster's shadow");
        ExpectNearRgb(frame.At(120, 120), {0, 0, 0}, "the plane in the caster's shadow, lower left");
        ExpectNearRgb(frame.At(145, 136), {0, 0, 0}, "the plane in the caster's shadow, upper right");
        ExpectNearRgb(frame.At(180, 128), {c.lit, c.lit, c.lit}, "the plane beside the shadow");
        ExpectNearRgb(frame.At(88, 128), {0, c.lit, 0}, "the caster");
    }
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

class LocalLightShadowPixelsTest : public PixelSceneTest
{
protected:
    // The plane is darker where the caster blocks the light (see LocalLightOverCasterAndPlane).
    Frame RenderCasterUnder(int lightType)
    {
        const std::string shaderPath = bundle.Path() + "/Additive Shadowed.shader";
        std::ofstream(shaderPath) << ShaderWithAdditivePass();
        Replace("level0", LocalLightOverCasterAndPlane(ShaderObject(kShadowedShader, "Additive Shadowed", shaderPath), 1, lightType));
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
