#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// Pixels darker than the demo scene anywhere, in the columns [x0, x1) of the rows [y0, y1).
int CountDarkPixels(const RgbImage& image, int x0, int x1, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* pixel = &image.pixels[(size_t(y) * image.width + x) * 3];
            count += pixel[0] < 24 && pixel[1] < 24 && pixel[2] < 24;
        }
    return count;
}
}

// The demo's GUI script reaches the immediate-mode GUI through the player loop: a layout pass and
// a repaint every frame, its label and button drawn with the default skin.
TEST(IMGUIPlayerTest, TheDemoGUIScriptIsRepaintedThroughTheGUIModule)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 10");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output,
                               "GUIDemo: first repaint, label 'Quorl immediate-mode GUI' and a button drawn with the skin's 'label' and "
                               "'button' styles\n"),
              1u)
        << result.output;
    EXPECT_EQ(result.output.find("because IMGUI module is stripped"), std::string::npos) << result.output;
    for (const char* entry : { "Unable to find method", "Unable to find type [QuorlEngine.dll]QuorlEngine.GUI",
                               "Unable to find type [QuorlEngine.dll]QuorlEngine.SliderState" })
        EXPECT_EQ(result.output.find(entry), std::string::npos) << entry;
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

// The default skin's label and button draw their text in black over the scene: dark glyph pixels
// inside the two rectangles the demo script gives, none in the same rows beside them.
TEST(IMGUIPlayerTest, TheDemoLabelAndButtonTextReachTheScreen)
{
    TemporaryFolder home;
    const ProcessResult result = RunPlayer("--frames 4 --screenshot 3:gui.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/gui.png");
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 640);
    EXPECT_GT(CountDarkPixels(shot, 300, 540, 10, 30), 20);
    EXPECT_GT(CountDarkPixels(shot, 300, 420, 34, 58), 10);
    EXPECT_EQ(CountDarkPixels(shot, 560, 800, 10, 58), 0);
}

// The demo's automatic-layout area at (20, 100, 160, 100): its label and button are laid out from
// the area's corner and their text reaches the screen inside it.
TEST(IMGUIPlayerTest, TheDemoLaidOutAreaIsDrawnInsideItsRectangle)
{
    TemporaryFolder home;
    const ProcessResult result = RunPlayer("--frames 4 --screenshot 3:layout.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("ArgumentException"), std::string::npos) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/layout.png");
    EXPECT_GT(CountDarkPixels(shot, 20, 180, 100, 200), 20);
}

// A tap on the laid-out button finds it where the layout pass put it and clicks it once.
TEST(IMGUIPlayerTest, ATapOnTheLaidOutButtonClicksItOnce)
{
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/gui-layout-button-tap.json";
    const ProcessResult result = RunPlayer("--frames 10 --input '" + taps + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "GUIDemo: the laid-out button was pressed\n"), 1u) << result.output;
    EXPECT_EQ(result.output.find("GUIDemo: the button was pressed"), std::string::npos) << result.output;
}

// The demo's settings window is laid out automatically and drawn over the scene after the
// scripts: its title and lines reach the screen inside the window's rectangle.
TEST(IMGUIPlayerTest, TheDemoSettingsWindowIsDrawnInsideItsRectangle)
{
    TemporaryFolder home;
    const ProcessResult result = RunPlayer("--frames 4 --screenshot 3:window.png", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output,
                               "GUIWindowDemo: window 'Settings' at (600, 120, 240, 190) with a slider at 25 and a scroll view\n"),
              1u)
        << result.output;
    EXPECT_EQ(result.output.find("Exception"), std::string::npos) << result.output;
    // A script's copy of the label style with its own size measures larger than the skin's; both are as
    // high as the face's own line spacing at their sizes.
    EXPECT_EQ(CountOccurrences(result.output, "GUIStyleDemo: 'Styled caption' at font size 22, bold and clipped, measures 182 x 25 "
                                              "against 113 x 19 with the skin's label\n"),
              1u)
        << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/window.png");
    // The title in the window's top padding, the lines in its scroll view.
    EXPECT_GT(CountDarkPixels(shot, 600, 840, 120, 142), 10);
    EXPECT_GT(CountDarkPixels(shot, 600, 840, 142, 310), 20);
    // The default skin's light grey window face under its bottom padding.
    const uint8_t* face = &shot.pixels[(size_t(300) * shot.width + 820) * 3];
    EXPECT_GT(face[0], 190);
    EXPECT_NEAR(face[0], face[1], 12);
    EXPECT_NEAR(face[1], face[2], 12);
}

// A tap on the settings window's slider reaches the window before the scripts behind it: the thumb
// jumps under the tap, and the window becomes the focused one.
TEST(IMGUIPlayerTest, ATapOnTheWindowSliderMovesItOnce)
{
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/gui-window-slider-tap.json";
    const ProcessResult result = RunPlayer("--frames 10 --input '" + taps + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "GUIWindowDemo: the slider moved to 50\n"), 1u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "GUIWindowDemo: the slider moved to"), 1u) << result.output;
}

// The mouse wheel over the settings window's scroll view scrolls it, down to its end and back;
// a turn elsewhere scrolls nothing.
TEST(IMGUIPlayerTest, TheMouseWheelScrollsTheWindowsScrollView)
{
    const std::string wheel = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/gui-window-wheel.json";
    const ProcessResult result = RunPlayer("--frames 16 --input '" + wheel + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const size_t down = result.output.find("GUIWindowDemo: the scroll view scrolled to ");
    ASSERT_NE(down, std::string::npos) << result.output;
    EXPECT_GT(std::atoi(result.output.c_str() + down + std::strlen("GUIWindowDemo: the scroll view scrolled to ")), 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "GUIWindowDemo: the scroll view scrolled to 0\n"), 1u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "GUIWindowDemo: the scroll view scrolled to"), 2u) << result.output;
}

// The demo's GUI is laid out from the screen's size: on a wider screen the caption column keeps
// to the centre line and the settings window to the right edge.
TEST(IMGUIPlayerTest, TheDemoGUIFollowsTheScreensWidth)
{
    const struct
    {
        const char* screen;
        const char* window;
        const char* cursor;
    } cases[] = {
        {"960x640", "window 'Settings' at (600, 120, 240, 190)", "cursor after the caption's 24 characters at x 521"},
        {"1200x700", "window 'Settings' at (840, 120, 240, 190)", "cursor after the caption's 24 characters at x 641"},
    };
    for (const auto& c : cases)
    {
        const ProcessResult result = RunPlayer(std::string("--frames 3 --screen ") + c.screen);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(std::string("GUIWindowDemo: ") + c.window), std::string::npos) << c.screen << "\n" << result.output;
        EXPECT_NE(result.output.find(std::string("GUIDemo: ") + c.cursor), std::string::npos) << c.screen << "\n" << result.output;
        EXPECT_EQ(result.output.find("GUIWindowDemo: the screen is"), std::string::npos) << result.output;
    }
}
