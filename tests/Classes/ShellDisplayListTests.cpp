#include <gtest/gtest.h>

#include "Platform/App/UIScreen.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Display.h"
#include "tests/Classes/DemoPlayerRun.h"

using QuorlEngine::Display;

// Once the engine has started, the scripts' displays are the shell's screens: the main display
// holds the main screen's handle, not the placeholder the class starts with.
TEST(ShellDisplayListTest, ScriptsSeeTheMainScreenAsTheirMainDisplayFromTheFirstFrame)
{
    const void* mainDisplayHandle = nullptr;
    int displayCount = -1;
    DemoPlayerRun run;
    run.frames = 2;
    run.onFrame = [&](int frame) {
        if (frame != 1)
            return;
        mainDisplayHandle = Display::get_main()->nativeDisplay;
        displayCount = Vaxo::ArrayLength(Display::get_displays());
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(mainDisplayHandle, &UIScreen::MainScreen());
    EXPECT_EQ(displayCount, 1);
}
