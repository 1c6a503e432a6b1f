#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// The demo's three widgets at the right of the 960 x 640 screen, a little below its middle, tapped one after another:
// the caption button asks for a pause as the finger lifts, the menu tile sends its name a frame
// after the press, and the action button (tapped first) sends its command 0.2 s (12 frames) after
// its release, on channels 4, 5 and 3 in that order.
TEST(WidgetsDemoPlayerTest, EachWidgetAnnouncesItsTapAtItsOwnFrame)
{
    TemporaryFolder home;
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/widget-taps.json";
    const ProcessResult result =
        RunPlayer("--frame-time 0.016666667 --frames 30 --input '" + taps + "' --screenshot 28:widgets.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string lines[] = {
        "WidgetsDemo: frame 16 channel 5 PauseRequestText (int -1, float -1)",
        "WidgetsDemo: frame 19 channel 4 DemoTile (int 1, float -1)",
        "WidgetsDemo: frame 19 channel 5 DemoTile (int 1, float -1)",
        "WidgetsDemo: frame 19 channel 3 DemoTile (int 1, float -1)",
        "WidgetsDemo: frame 24 channel 4 DemoAction (int 1, float -1)",
        "WidgetsDemo: frame 24 channel 5 DemoAction (int 1, float -1)",
        "WidgetsDemo: frame 24 channel 3 DemoAction (int 1, float -1)",
    };
    size_t at = 0;
    for (const std::string& line : lines)
    {
        at = result.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << result.output;
        EXPECT_EQ(CountOccurrences(result.output, line), 1u) << line;
    }
    EXPECT_EQ(CountOccurrences(result.output, "WidgetsDemo: frame"), 7u);

    const RgbImage shot = ReadPng(home.Path() + "/Documents/widgets.png");
    ASSERT_EQ(shot.width, 960);
    struct Spot
    {
        int x;
        int r, g, b;
        const char* name;
    };
    const Spot widgets[] = {{740, 255, 140, 25, "action button"}, {795, 51, 102, 255, "caption button"}, {850, 51, 204, 76, "menu tile"}};
    for (const Spot& spot : widgets)
    {
        const uint8_t* pixel = &shot.pixels[(static_cast<size_t>(414) * shot.width + spot.x) * 3];
        EXPECT_NEAR(pixel[0], spot.r, 24) << spot.name;
        EXPECT_NEAR(pixel[1], spot.g, 24) << spot.name;
        EXPECT_NEAR(pixel[2], spot.b, 24) << spot.name;
    }
}
}
