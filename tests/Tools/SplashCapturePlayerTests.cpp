#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// The demo's splash as the player presented it: the launch image over the whole 960x640 screen
// and the large white spinner in the middle.
TEST(SplashCapturePlayerTest, TheCapturedSplashIsTheLaunchImageWithTheSpinner)
{
    TemporaryFolder home;
    const std::string capture = home.Path() + "/splash.ppm";
    const ProcessResult result = RunPlayer("--frames 1 --capture-splash '" + capture + "'", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const RgbImage splash = ReadPpm(capture);
    const RgbImage launchImage = ReadPng((ToolsFolder() / "DemoBundle" / "LaunchImage-700.png").string());
    ASSERT_EQ(splash.width, 960);
    ASSERT_EQ(splash.height, 640);
    ASSERT_GT(launchImage.width, 0);
    // The image is a 4 x 4 grid of blocks, each its own colour: every block lands at its place.
    for (int block = 0; block < 16; ++block)
    {
        const int x = (block % 4) * 240 + 120, y = (block / 4) * 160 + 60;
        const uint8_t* expected = PixelAt(launchImage, x * launchImage.width / 960, y * launchImage.height / 640);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(PixelAt(splash, x, y)), 3), std::string(reinterpret_cast<const char*>(expected), 3))
            << x << "," << y;
    }
    const uint8_t* spoke = PixelAt(splash, 480, 306);
    EXPECT_EQ(spoke[0] + spoke[1] + spoke[2], 3 * 255) << "the spinner's leading spoke above the middle";
}

TEST(SplashCapturePlayerTest, AnUnwritableSplashFileIsRefusedWithTheUsage)
{
    const ProcessResult result = RunPlayer("--frames 1 --capture-splash /nonexistent/folder/splash.ppm");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage: quorl-player"), std::string::npos) << result.output;
}
}
