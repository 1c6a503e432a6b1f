/*
 * Runs the player in a temporary home and checks the lines the demo's probe logs, then the size of
 * a PNG it leaves under Documents.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

// The demo's toolkit probe sits beside the game's ScreenMetrics and logs what the metrics measured.
TEST(ToolkitPlayerTest, TheScreenMetricsOfTheScreenAndTheSettingsOfEarlierRuns)
{
    // Both runs share this home, and their order matters: the second expects launch 2 and the menu
    // already seen, which holds only if the first run's settings persist there.
    TemporaryHome home;
    const ProcessResult wide = RunPlayer("--frames 3 --screen 1136x640 -system-memory-mb 160", home.Path());
    ASSERT_EQ(wide.exitCode, 0) << wide.output;
    // The virtual size is the screen divided by the scale: 1136 / 0.9375 = 1211.73 and 640 /
    // 0.9375 = 682.67, whose half is 341.33.
    EXPECT_EQ(CountOccurrences(wide.output, "ToolkitProbe: scale 0.9375 virtual 1211.73x682.67, reference 960x640, half height 341.33, memory 160 MB"), 1u)
        << wide.output;
    EXPECT_EQ(CountOccurrences(wide.output, "ToolkitProbe: launch 1, menu seen before False"), 1u) << wide.output;

    const ProcessResult classic = RunPlayer("--frames 3 --screen 1024x768", home.Path());
    ASSERT_EQ(classic.exitCode, 0) << classic.output;
    EXPECT_EQ(CountOccurrences(classic.output, "ToolkitProbe: scale 1 virtual 1024x768, reference 1024x768, half height 384"), 1u) << classic.output;
    EXPECT_EQ(CountOccurrences(classic.output, "ToolkitProbe: launch 2, menu seen before True"), 1u) << classic.output;
}

TEST(ToolkitPlayerTest, TheScreenshotIsThreeTimesTheScreen)
{
    TemporaryHome home;
    const ProcessResult result = RunPlayer("--frames 4 --screen 320x240 -toolkit-screenshot", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The name carries the aspect ratio, 320 / 240 = 1.33, and the tripled size, so changing
    // `--screen` changes the file looked up below as well.
    EXPECT_EQ(CountOccurrences(result.output, "ToolkitProbe: screenshot Screenshot_1.33_960x720.png"), 1u) << result.output;
    const std::filesystem::path file = std::filesystem::path(home.Path()) / "Documents" / "Screenshot_1.33_960x720.png";
    const RgbImage image = ReadPng(file.string());
    std::printf("screenshot %s: %dx%d\n", file.c_str(), image.width, image.height);
    EXPECT_EQ(image.width, 960);
    EXPECT_EQ(image.height, 720);
}
