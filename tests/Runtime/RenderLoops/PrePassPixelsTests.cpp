#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace prepasspixels
{
using namespace renderloopscenes;

constexpr int kDeferredLighting = 2;

using PrePassPixelsTest = PixelSceneTest;

// The quad of DeferredLightsScene at pixel px of row 32, seen at 64 x 64.
Rgb LayerQuadExpected(int px, bool secondLight)
{
    const auto [x, y] = SeenAtDepth(px, 32, 64, 5.0f);
    return PrePassLitLayerQuad(x, y, secondLight);
}

void ExpectLayerQuadsLit(const Frame& frame)
{
    ExpectNearRgb(frame.At(19, 32), LayerQuadExpected(19, true), "layer 0: both lights");
    ExpectNearRgb(frame.At(45, 32), LayerQuadExpected(45, false), "layer 8: only the light of every layer");
    ExpectNearRgb(frame.At(32, 54), {255, 0, 0}, "the forward-only object, drawn by the forward loop");
    EXPECT_EQ(frame.At(32, 5), (Rgb{0, 0, 0})) << "the background";
}

// A fake light buffer holds no light: the objects of the prepass show black, the forward one its colour.
void ExpectLayerQuadsUnlit(const Frame& frame)
{
    ExpectNearRgb(frame.At(19, 32), {0, 0, 0}, "no light in the fake light buffer");
    ExpectNearRgb(frame.At(45, 32), {0, 0, 0}, "no light in the fake light buffer");
    ExpectNearRgb(frame.At(32, 54), {255, 0, 0}, "the forward-only object");
}

TEST_F(PrePassPixelsTest, EachLightAddsToTheLightBufferOnlyOverTheLayersItLights)
{
    Replace("level0", DeferredLightsScene(kDeferredLighting, "PrePassColour.shader", true));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ExpectLayerQuadsLit(frame);
}

TEST_F(PrePassPixelsTest, WithoutLightsTheFakeLightBufferLeavesObjectsUnlit)
{
    Replace("level0", DeferredLightsScene(kDeferredLighting, "PrePassColour.shader", false));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ExpectLayerQuadsUnlit(frame);
}
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST_F(PrePassPixelsTest, OnAnOpenGLES2DeviceTheLightBufferHoldsTheSameSums)
{
    // Listing only OpenGL ES 2 gives an ES 2 device on Mesa: the base passes are drawn a second time
    // into "Deferred BasePassDepth", and the lights test against that depth.
    ListGraphicsApis("[8]");
    Replace("level0", DeferredLightsScene(kDeferredLighting, "PrePassColour.shader", true));
    Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    EXPECT_NE(playerOutput.find("Creating OpenGL ES 2.0 graphics device"), std::string::npos) << playerOutput;
    // The demo's global lit shader drops its OpenGL ES 3 sub-shader here and draws with its ES 2
    // one; every shader this scene draws with is whole.
    EXPECT_EQ(CountOf(playerOutput, "Shader Unsupported"), CountOf(playerOutput, "Shader Unsupported: 'Demo/Lit Colour'")) << playerOutput;
    ExpectLayerQuadsLit(frame);

    Replace("level0", DeferredLightsScene(kDeferredLighting, "PrePassColour.shader", false));
    frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ExpectLayerQuadsUnlit(frame);
}

TEST_F(PrePassPixelsTest, AShadowedDirectionalLightLeavesTheLightBufferDarkWhereTheCasterBlocksIt)
{
    // The prepass test shader with a caster pass: the light's map sees the caster, and the light
    // pass multiplies the light buffer by the collected screen-space mask.
    const std::string shaderPath = bundle.Path() + "/PrePass Shadowed.shader";
    std::ofstream(shaderPath) << WithDemoShadowCasterPass(ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/PrePassColour.shader"));
    Replace("level0", CasterOnPlane(ShaderObject(11, "PrePass Shadowed", shaderPath), kDeferredLighting,
                                    ShadowedLight(60, kLightTurned35DegreesAboutY)));
    const Frame frame = RenderOneFrame("256x256");
    ASSERT_EQ(frame.width, 256);
    ExpectNearRgb(frame.At(88, 128), {0, kLitByLightTurned35, 0}, "the caster, lit");
    ExpectNearRgb(frame.At(132, 128), {0, 0, 0}, "the plane in the caster's shadow");
    ExpectNearRgb(frame.At(180, 128), {kLitByLightTurned35, kLitByLightTurned35, kLitByLightTurned35}, "the plane beside the shadow");
    ExpectNearRgb(frame.At(132, 176), {kLitByLightTurned35, kLitByLightTurned35, kLitByLightTurned35}, "the plane above the shadow");
}
TEST_F(PrePassPixelsTest, AtAQualityLevelWithoutShadowsTheShadowedLightLightsEveryPixel)
{
    // The demo's "Fast" level turns shadows off: the light draws no map and lights the plane in
    // full where the caster would shadow it.
    const std::string shaderPath = bundle.Path() + "/PrePass Shadowed.shader";
    std::ofstream(shaderPath) << WithDemoShadowCasterPass(ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/PrePassColour.shader"));
    std::string managers = ReadSourceFile("Tools/DemoBundle/globalgamemanagers.json");
    const std::string current = R"("m_CurrentQuality": 1)";
    ASSERT_NE(managers.find(current), std::string::npos);
    managers.replace(managers.find(current), current.size(), R"("m_CurrentQuality": 0)");
    Replace("globalgamemanagers", managers);
    Replace("level0", CasterOnPlane(ShaderObject(11, "PrePass Shadowed", shaderPath), kDeferredLighting,
                                    ShadowedLight(60, kLightTurned35DegreesAboutY)));
    const Frame frame = RenderOneFrame("256x256");
    ASSERT_EQ(frame.width, 256);
    ExpectNearRgb(frame.At(132, 128), {kLitByLightTurned35, kLitByLightTurned35, kLitByLightTurned35}, "the plane where the caster's shadow would fall");
    ExpectNearRgb(frame.At(88, 128), {0, kLitByLightTurned35, 0}, "the caster, lit");
}

TEST_F(PrePassPixelsTest, AForwardPlaneReceivesTheShadowOfAPrePassCaster)
{
    // The plane has only forward passes, so the prepass draws it forward; its depth joins the
    // camera's before the copy, or the screen-space mask would find nothing there to shadow.
    const std::string shaderPath = bundle.Path() + "/PrePass Shadowed.shader";
    std::ofstream(shaderPath) << WithDemoShadowCasterPass(ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/PrePassColour.shader"));
    std::string scene = CasterOnPlane(ShaderObject(11, "PrePass Shadowed", shaderPath), kDeferredLighting,
                                      ShadowedLight(60, kLightTurned35DegreesAboutY));
    const std::string forwardShader =
        ShaderObject(12, "Shadowed Colour", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-ShadowedColor.shader");
    const std::string planeMaterial = MaterialObject(13, 11, R"({"r": 1, "g": 1, "b": 1, "a": 1})");
    scene.replace(scene.find(planeMaterial), planeMaterial.size(), forwardShader + "," + MaterialObject(13, 12, R"({"r": 1, "g": 1, "b": 1, "a": 1})"));
    Replace("level0", scene);
    const Frame frame = RenderOneFrame("256x256");
    ASSERT_EQ(frame.width, 256);
    ExpectNearRgb(frame.At(132, 128), {0, 0, 0}, "the forward plane in the caster's shadow");
    ExpectNearRgb(frame.At(180, 128), {255, 255, 255}, "the forward plane beside the shadow");
}

// The grey plane of LocalLightOverCasterAndPlane at a pixel of the 256 x 256 frame under the white
// point light at (0, 0, -3) of range 10.
int PointLitGrey(int px, int py, float depth)
{
    const auto [x, y] = SeenAtDepth(px, py, 256, depth);
    return int(std::lround(0.5f * PointLightShare(x, y, depth - 5.0f, 0.0f, 0.0f, -3.0f, 10.0f) * 255.0f));
}

TEST_F(PrePassPixelsTest, ShadowedSpotAndPointLightsLeaveTheLightBufferDarkWhereTheCasterBlocksThem)
{
    // The light pass finds each pixel's world position from the camera depth and looks it up in
    // the spot light's map or the point light's cube. The point light's share is N.L times its
    // distance fade; the spot light's is that times its soft cookie, so it is only checked for light.
    const std::string shaderPath = bundle.Path() + "/PrePass Shadowed.shader";
    std::ofstream(shaderPath) << WithDemoShadowCasterPass(ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/PrePassColour.shader"));
    const std::pair<int, int> litPlane[] = {{180, 128}, {60, 128}, {78, 170}};
    for (const auto& [lightType, name] : {std::pair{0, "spot"}, std::pair{2, "point"}})
    {
        SCOPED_TRACE(name);
        Replace("level0", LocalLightOverCasterAndPlane(ShaderObject(11, "PrePass Shadowed", shaderPath), kDeferredLighting, lightType));
        const Frame frame = RenderOneFrame("256x256");
        ASSERT_EQ(frame.width, 256);
        ExpectNearRgb(frame.At(78, 128), {0, 0, 0}, "the plane in the caster's shadow");
        for (const auto& [px, py] : litPlane)
        {
            const int grey = PointLitGrey(px, py, 5.0f);
            if (lightType == 2)
                ExpectNearRgb(frame.At(px, py), {grey, grey, grey}, "the plane beside the shadow");
            else
                EXPECT_GT(frame.At(px, py)[0], grey / 4) << "the plane beside the shadow at " << px << ", " << py;
        }
        const int caster = PointLitGrey(103, 128, 3.5f);
        if (lightType == 2)
            ExpectNearRgb(frame.At(103, 128), {0, caster, 0}, "the caster, lit");
        else
            EXPECT_GT(frame.At(103, 128)[1], caster / 4) << "the caster, lit";
    }
}
}
