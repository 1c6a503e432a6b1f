#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The demo's circular button sits in the lower left of the screen (at (30, 60) of the 240 x 160
// screen) once the stage has built the game state (0.2 s after start). Tapped at its centre, it
// announces one click on channels 4 and 5, which the bus trace shows; a second tap on the clicked
// button sends nothing.
TEST(FlowWidgetsDemoPlayerTest, ATapOnTheCircularButtonClicksItOnce)
{
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/flow-button-tap.json";
    const ProcessResult result = RunPlayerForItsOutput("--frame-time 0.016666667 --frames 50 -game-trace --input '" + taps + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "FlowWidgetsDemo: a circular button at (30, 60) on a 240 x 160 screen"), 1u) << result.output;
    const size_t onFour = result.output.find("ch=4 text=ButtonClickText int=-1");
    const size_t onFive = result.output.find("ch=5 text=ButtonClickText int=-1");
    ASSERT_NE(onFour, std::string::npos) << result.output;
    ASSERT_NE(onFive, std::string::npos) << result.output;
    EXPECT_LT(onFour, onFive);
    EXPECT_EQ(CountOccurrences(result.output, "text=ButtonClickText"), 2u) << result.output;
}
}
