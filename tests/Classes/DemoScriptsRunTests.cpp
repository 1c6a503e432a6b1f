#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Classes/DemoPlayerRun.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/PlayerProcess.h"

namespace
{
bool AnyPrintHas(const std::vector<std::string>& texts, const std::string& text)
{
    return std::any_of(texts.begin(), texts.end(), [&text](const std::string& print) { return print.find(text) != std::string::npos; });
}

// The prints of one demo run of `frames` frames, which must end with status 0.
std::vector<std::string> PrintsOfDemoRun(int frames)
{
    ConsoleCapture capture;
    DemoPlayerRun run;
    run.frames = frames;
    run.screen = kOutputOnlyScreen;
    EXPECT_EQ(run.Run(), 0);
    return capture.Texts();
}

// The shell's demo runs carry the demo's scripts: "Demo Hum" is a source without a clip that
// plays its script filter's tone, and without the script it warns that only custom filters play.
TEST(DemoScriptsRunTest, TheDemoRunsWithItsScriptsSoTheClipLessSourcePlaysItsScriptFilter)
{
    const std::vector<std::string> prints = PrintsOfDemoRun(30);
    EXPECT_TRUE(AnyPrintHas(prints, "ToneGeneratorDemo: a source without a clip plays the 220 Hz tone"));
    // The stage demo's audio manager adds sources without clips of its own, which warn so.
    EXPECT_FALSE(AnyPrintHas(prints, "Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (Demo Hum)."));
    EXPECT_FALSE(AnyPrintHas(prints, "The referenced script on this Behaviour is missing!"));
}

// A player shut down and started again in one process starts as clean as the first: the GUI finds
// its default skin afresh (it kept the first run's skin id and read the skin again without its
// script), and the scripts' static fields hold no objects of the first run (the GUI's current skin
// was the first run's, destroyed with it).
TEST(DemoScriptsRunTest, ASecondRunInTheProcessDrawsTheDemoGUIAsTheFirstDid)
{
    const std::vector<std::string> faults = {"Recursive Serialization is not supported", "The referenced script on this Behaviour is missing!",
                                             "The skin was destroyed", "NullReferenceException"};
    const std::vector<std::string> drawn = {"GUIDemo: first repaint", "GUIWindowDemo: window 'Settings'",
                                            "StyledCaption: first repaint"};
    for (int run = 1; run <= 2; ++run)
    {
        const std::vector<std::string> prints = PrintsOfDemoRun(3);
        for (const std::string& fault : faults)
            EXPECT_FALSE(AnyPrintHas(prints, fault)) << "run " << run << ": " << fault;
        for (const std::string& line : drawn)
            EXPECT_TRUE(AnyPrintHas(prints, line)) << "run " << run << ": " << line;
    }
}
// The narrator's event comes out of the scene with a listener stored in it (a string call on the
// narrator itself); invoking the event runs that stored call before the one the script added.
TEST(DemoScriptsRunTest, TheNarratorsStoredListenerRunsBeforeTheOneItsScriptAdded)
{
    const std::vector<std::string> prints = PrintsOfDemoRun(10);
    const auto indexOf = [&prints](const std::string& text) {
        const auto found = std::find_if(prints.begin(), prints.end(), [&text](const std::string& print) { return print.find(text) != std::string::npos; });
        return found - prints.begin();
    };
    const auto stored = indexOf("Narrator: a listener stored in the scene heard the event");
    const auto added = indexOf("Narrator: told all");
    ASSERT_LT(stored, static_cast<std::ptrdiff_t>(prints.size()));
    ASSERT_LT(added, static_cast<std::ptrdiff_t>(prints.size()));
    EXPECT_LT(stored, added);
}
}
