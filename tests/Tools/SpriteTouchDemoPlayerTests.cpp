#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The demo's two buttons overlap in the middle of the 960 x 640 screen, the upper one on the right
// consuming its touches: a tap in the middle reaches only the upper button, one further left only
// the lower one. The mouse taps reach the sprites through the player's touch path.
TEST(SpriteTouchDemoPlayerTest, ATapOnTheOverlapPressesOnlyTheUpperButton)
{
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/sprite-button-taps.json";
    const ProcessResult result = RunPlayer("--frame-time 0.016666667 --frames 40 --input '" + taps + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string lines[] = {
        "SpriteTouchDemo: upper button press (pressed True, touch 0)",
        "SpriteTouchDemo: upper button release inside (pressed True, touch 0)",
        "SpriteTouchDemo: lower button press (pressed True, touch 0)",
        "SpriteTouchDemo: lower button release inside (pressed True, touch 0)",
    };
    size_t at = 0;
    for (const std::string& line : lines)
    {
        at = result.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << result.output;
        EXPECT_EQ(CountOccurrences(result.output, line), 1u) << line;
    }
}
}
