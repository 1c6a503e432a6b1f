#include <gtest/gtest.h>

#include <string>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace prepasspixels
{
using namespace renderloopscenes;

constexpr int kDeferredLighting = 2;

using PrePassPixelsTest = PixelSceneTest;

TEST_F(PrePassPixelsTest, EachLightMultipliesTheLightBufferOnlyOverTheLayersItLights)
{
    Replace("level0", DeferredLightsScene(kDeferredLighting, "PrePassColour.shader", true));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ExpectNearRgb(frame.At(19, 32), {128, 128, 255}, "layer 0: both lights");
    ExpectNearRgb(frame.At(45, 32), {128, 255, 255}, "layer 8: only the light of every layer");
    ExpectNearRgb(frame.At(32, 54), {255, 0, 0}, "the forward-only object, drawn by the forward loop");
    EXPECT_EQ(frame.At(32, 5), (Rgb{0, 0, 0})) << "the background";
}

TEST_F(PrePassPixelsTest, WithoutLightsTheFakeLightBufferLeavesObjectsUnlit)
{
    Replace("level0", DeferredLightsScene(kDeferredLighting, "PrePassColour.shader", false));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ExpectNearRgb(frame.At(19, 32), {255, 255, 255}, "a white fake light buffer");
    ExpectNearRgb(frame.At(45, 32), {255, 255, 255}, "a white fake light buffer");
    ExpectNearRgb(frame.At(32, 54), {255, 0, 0}, "the forward-only object");
}
}
