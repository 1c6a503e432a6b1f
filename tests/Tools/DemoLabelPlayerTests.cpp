#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// The demo's GUI text "Quorl <color=#ffcc00>Demo</color>" hangs from the top-left corner
// (anchor upper left, at 2 % of the width): white "Quorl", then yellow "Demo".
TEST(DemoLabelPlayerTest, TheGUITextIsDrawnInTheTopLeftCornerWithItsTaggedWordYellow)
{
    TemporaryFolder home;
    const ProcessResult result = RunPlayer("--frames 4 --screenshot 3:label.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/label.png");
    ASSERT_EQ(shot.width, 960);
    auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 160 && p[2] < 90; };
    EXPECT_GT(CountPixels(shot, 15, 65, 0, 40, white), 20) << "\"Quorl\" from the left";
    EXPECT_EQ(CountPixels(shot, 0, 15, 0, 40, white), 0) << "nothing left of the position";
    EXPECT_GT(CountPixels(shot, 60, 130, 0, 40, yellow), 20) << "\"Demo\" after it";
    EXPECT_EQ(CountPixels(shot, 0, 200, 40, 90, yellow), 0) << "nothing of the label below the corner";
}
}
