#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
}

// The demo's GUI script reaches the immediate-mode GUI through the player loop: a layout pass and
// a repaint every frame, its label and button drawn with the default skin.
TEST(IMGUIPlayerTest, TheDemoGUIScriptIsRepaintedThroughTheGUIModule)
{
    const ProcessResult result = RunPlayer("--frames 10");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output,
                               "GUIDemo: first repaint, label 'Quorl immediate-mode GUI' and a button drawn with the skin's 'label' and "
                               "'button' styles\n"),
              1u)
        << result.output;
    EXPECT_EQ(result.output.find("because IMGUI module is stripped"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Unable to find"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("GUIDemo: the button was pressed"), std::string::npos) << result.output;
}

// A tap is queued as a mouse down and up for the GUI: inside the button it clicks it once, outside
// it reaches no control.
TEST(IMGUIPlayerTest, ATapOnTheDemoButtonClicksItOnce)
{
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/gui-button-tap.json";
    const ProcessResult result = RunPlayer("--frames 10 --input '" + taps + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "GUIDemo: the button was pressed\n"), 1u) << result.output;
}
