#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
class MetalPlayerTest : public AlteredDemoBundleTest
{
protected:
    ProcessResult RunWithScreenshot(const TemporaryFolder& home)
    {
        return RunPlayer("--frames 21 --screenshot 20:scene.png --bundle '" + bundle.Path() + "'", home.Path());
    }

    // The demo scene with its directional light casting no shadows (shader files found in the
    // source tree, as the bundle's build finds them).
    void TurnShadowsOff()
    {
        std::string description = ReadDemoDescription("level0");
        const std::string from = "\"m_Shadows\": {\"m_Type\": 2}", to = "\"m_Shadows\": {\"m_Type\": 0}";
        for (size_t at = description.find(from); at != std::string::npos; at = description.find(from, at + to.size()))
            description.replace(at, from.size(), to);
        Replace("level0", description);
    }

    // The first frame, whose time step is fixed: every run simulates the same scene.
    RgbImage CaptureFirstFrame(std::string* output = nullptr)
    {
        TemporaryFolder home;
        const std::string capture = home.Path() + "/frame.ppm";
        const ProcessResult result = RunPlayer("--frames 1 --capture '" + capture + "' --bundle '" + bundle.Path() + "'", home.Path());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        if (output != nullptr)
            *output = result.output;
        return ReadPpm(capture);
    }
};

// Under Metal (behind the recording client) every shader of the demo has its programs: no pass is
// dropped, and the second camera's view in the top-right corner shows the teal cube as under
// OpenGL ES.
TEST_F(MetalPlayerTest, TheDemoSceneUnderMetalDrawsWithEveryShader)
{
    TemporaryFolder glesHome;
    const ProcessResult gles = RunWithScreenshot(glesHome);
    ASSERT_EQ(gles.exitCode, 0) << gles.output;
    ListMetalFirst();
    TemporaryFolder metalHome;
    const ProcessResult metal = RunWithScreenshot(metalHome);
    ASSERT_EQ(metal.exitCode, 0) << metal.output;
    ASSERT_NE(metal.output.find("Initializing Metal device caps"), std::string::npos) << metal.output;
    for (const char* failure : { "Shader Unsupported", "needs to have at least 1 passes", "Metal: Error", "Compilation failed" })
        EXPECT_EQ(metal.output.find(failure), std::string::npos) << failure << "\n" << metal.output;

    const RgbImage expected = ReadPng(glesHome.Path() + "/Documents/scene.png");
    const RgbImage actual = ReadPng(metalHome.Path() + "/Documents/scene.png");
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    auto teal = [](const uint8_t* p) { return p[0] < 30 && p[1] > 130 && p[2] > 130; };
    // The second camera draws the top-right 15 % of the screen.
    const int cornerX = expected.width * 85 / 100;
    const int cornerY = expected.height * 15 / 100;
    const int expectedTeal = CountPixels(expected, cornerX, expected.width, 0, cornerY, teal);
    ASSERT_GT(expectedTeal, 300);
    EXPECT_GT(CountPixels(actual, cornerX, actual.width, 0, cornerY, teal), expectedTeal / 2);
}

// The whole demo frame (sky, lit and fogged geometry, the second camera's deferred view, the
// image filter's blit, particles, GUI text) reads back the same bytes under Metal as under
// OpenGL ES.
TEST_F(MetalPlayerTest, TheFirstFrameUnderMetalIsTheOpenGLESFrameByteForByte)
{
    TurnShadowsOff();
    const RgbImage gles = CaptureFirstFrame();
    ListMetalFirst();
    std::string output;
    const RgbImage metal = CaptureFirstFrame(&output);
    ASSERT_NE(output.find("Initializing Metal device caps"), std::string::npos) << output;
    ASSERT_GT(gles.width, 0);
    ASSERT_EQ(metal.width, gles.width);
    ASSERT_EQ(metal.height, gles.height);
    const FrameDifference difference = CompareFrames(gles, metal);
    EXPECT_EQ(difference.pixels, 0) << "largest channel difference " << difference.largest;
}

// Shadows render under Metal too. Its depth surfaces are 32-bit floats, OpenGL ES's 16 or 24-bit
// integers, so a few pixels along a shadow's soft edge may land one step apart; nothing else
// differs.
TEST_F(MetalPlayerTest, ShadowsUnderMetalMatchOpenGLESUpToDepthPrecision)
{
    const RgbImage gles = CaptureFirstFrame();
    ListMetalFirst();
    std::string output;
    const RgbImage metal = CaptureFirstFrame(&output);
    ASSERT_NE(output.find("Initializing Metal device caps"), std::string::npos) << output;
    EXPECT_EQ(output.find("RenderTexture.Create failed"), std::string::npos) << output;
    ASSERT_EQ(metal.pixels.size(), gles.pixels.size());
    auto shadowed = [](const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; };
    const int glesShadow = CountPixels(gles, 0, gles.width, 0, gles.height, shadowed);
    ASSERT_GT(glesShadow, 1000) << "the demo's floating square casts a shadow on the floor";
    EXPECT_GT(CountPixels(metal, 0, metal.width, 0, metal.height, shadowed), glesShadow - 64);
    const FrameDifference difference = CompareFrames(gles, metal);
    EXPECT_LE(difference.pixels, 64);
    EXPECT_LE(difference.largest, 1);
}

// "Grab Window" copies the picture drawn so far with a named grab pass and shows it with red and
// blue swapped: on the first frame, under both devices, the part of it beside the large cube shows
// the bright sky behind it turned orange (the bluish sky itself has more blue than red). The
// region starts right of the GUI's "OK" button, which the frame capture holds too.
TEST_F(MetalPlayerTest, TheGrabWindowShowsTheSkyBehindItSwappedOnTheFirstFrameUnderBothDevices)
{
    auto swappedSky = [](const uint8_t* p) { return p[0] > 200 && p[0] > p[2] + 30; };
    constexpr int x0 = 220, x1 = 290, y0 = 117, y1 = 245;
    const RgbImage gles = CaptureFirstFrame();
    ASSERT_GT(gles.width, x1);
    EXPECT_EQ(CountPixels(gles, x0, x1, y0, y1, swappedSky), (x1 - x0) * (y1 - y0));
    ListMetalFirst();
    const RgbImage metal = CaptureFirstFrame();
    ASSERT_EQ(metal.width, gles.width);
    EXPECT_EQ(CountPixels(metal, x0, x1, y0, y1, swappedSky), (x1 - x0) * (y1 - y0));
}
}
