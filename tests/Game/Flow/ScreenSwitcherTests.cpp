/*
 * Runs a screen switcher through short scripts of calls and compares the journal of screen
 * callbacks and the number of asset unloads with what each script expects. SetNext only stores a
 * request, which StepAndSwitch carries out; Step(false) and LateStep serve the current screen
 * without switching. An unload is requested when a switch replaces a screen that is still current,
 * and it is counted through a global callback once the loading queue has drained.
 */
#include <functional>
#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Flow/Startup/ScreenSwitcher.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace flowtests
{
namespace
{
using Game::ScreenSwitcher;

// Every unload of unused assets marks the additional roots once: the count of unloads that ran.
int s_Unloads = 0;
void CountUnload(GenericSlowGarbageCollector& /*collector*/) { ++s_Unloads; }

// Counts the unloads the switcher's calls request, once the loading queue has run them.
class UnloadCount
{
public:
    // The callback is registered only for the lifetime of this object, so it has to exist before
    // the calls it measures.
    UnloadCount() { GlobalCallbacks::Get().garbageCollectAdditionalRoots.Register(&CountUnload); }
    ~UnloadCount() { GlobalCallbacks::Get().garbageCollectAdditionalRoots.Unregister(&CountUnload); }
    // A copy would unregister the callback a second time when destroyed.
    UnloadCount(const UnloadCount&) = delete;
    UnloadCount& operator=(const UnloadCount&) = delete;
    // The unloads run as operations of the loading queue, integrated by the player's frames.
    int Settled()
    {
        // A requested unload is still queued when the switcher returns, so frames are stepped
        // until the queue is empty. The limit of 600 ends the wait if it never empties.
        for (int frame = 0; frame < 600 && PreloadOperationQueue::Get().HasOperations(); ++frame)
            StepFrame();
        return s_Unloads - m_Start;
    }

private:
    // The counter is never reset, so the result is a difference: a start of 3 and a total of 4
    // give 1.
    int m_Start = s_Unloads;
};

struct SwitchCase
{
    const char* name;
    std::function<void(ScreenSwitcher*)> act;
    std::vector<std::string> expected;
    int unloads;
};

// The table is built on the first call and kept. The screens are made inside the lambdas, so each
// belongs to the world of the case that runs it.
const std::vector<SwitchCase>& SwitchCases()
{
    static const std::vector<SwitchCase> cases = {
        {"the first screen enters without unloading",
         [](ScreenSwitcher* switcher) {
             switcher->SetNext(NewScreen(1));
             switcher->StepAndSwitch();
         },
         {"1.Enter"},
         0},
        {"of two requests before a step only the second enters",
         [](ScreenSwitcher* switcher) {
             switcher->SetNext(NewScreen(1));
             // The second request replaces the first, so screen 1 gets neither Enter nor Exit.
             switcher->SetNext(NewScreen(2));
             switcher->StepAndSwitch();
         },
         {"2.Enter"},
         0},
        {"a switch exits the old screen, unloads, and enters the new one",
         [](ScreenSwitcher* switcher) {
             switcher->SetNext(NewScreen(1));
             switcher->StepAndSwitch();
             // This late step writes nothing itself, but after it the next step updates screen 1
             // before leaving it. The case below has no late step between its two steps, and no
             // update appears there.
             switcher->LateStep();
             switcher->SetNext(NewScreen(2));
             switcher->StepAndSwitch();
         },
         {"1.Enter", "1.Update", "1.Exit", "2.Enter"},
         1},
        {"the current screen asked for again exits, unloads and enters again",
         [](ScreenSwitcher* switcher) {
             RecordingScreen* screen = NewScreen(1);
             switcher->SetNext(screen);
             switcher->StepAndSwitch();
             switcher->SetNext(screen);
             switcher->StepAndSwitch();
         },
         {"1.Enter", "1.Exit", "1.Enter"},
         1},
        {"a step that may not switch updates the current screen and keeps the request",
         [](ScreenSwitcher* switcher) {
             switcher->SetNext(NewScreen(1));
             switcher->StepAndSwitch();
             switcher->LateStep();
             switcher->SetNext(NewScreen(2));
             // Screen 2 stays requested while screen 1 is updated. Having had an update, screen 1
             // then gets its LateUpdate, and the last step updates it once more before the switch.
             switcher->Step(false);
             switcher->LateStep();
             switcher->StepAndSwitch();
         },
         {"1.Enter", "1.Update", "1.LateUpdate", "1.Update", "1.Exit", "2.Enter"},
         1},
        {"leaving the current screen keeps a pending request for the next step",
         [](ScreenSwitcher* switcher) {
             switcher->SetNext(NewScreen(1));
             switcher->StepAndSwitch();
             switcher->SetNext(NewScreen(2));
             // After this nothing is current, so the next step enters screen 2 without an exit,
             // and the unload count stays 0.
             switcher->ExitCurrent();
             switcher->StepAndSwitch();
             Write(switcher->Current() != nullptr ? "a screen current" : "no screen");
         },
         {"1.Enter", "1.Exit", "2.Enter", "a screen current"},
         0},
    };
    return cases;
}
}

TEST(ScreenSwitcherTest, SwitchesAsEachCaseExpects)
{
    for (const SwitchCase& switchCase : SwitchCases())
    {
        SCOPED_TRACE(switchCase.name);
        ScreenSwitcher* switcher = ScreenSwitcher::New();
        Keep(switcher);
        UnloadCount unloads;
        switchCase.act(switcher);
        EXPECT_EQ(unloads.Settled(), switchCase.unloads);
        // The journal is read after Settled has stepped its frames, so the expected list also
        // shows that those frames bring no screen callbacks.
        EXPECT_EQ(Journal(), switchCase.expected);
        // All cases run within one test; without this reset the journal of one would run on into
        // the next.
        ResetWorld();
    }
}

// The stage runs the late step in its update and the step in its frame step, late step first.
TEST(ScreenSwitcherTest, AScreenEnteredInAFrameGetsNoUpdateNorLateUpdateInIt)
{
    ScreenSwitcher* switcher = ScreenSwitcher::New();
    Keep(switcher);
    switcher->SetNext(NewScreen(1));
    for (int frame = 1; frame <= 3; ++frame)
    {
        Write("frame " + std::to_string(frame));
        switcher->LateStep();
        switcher->StepAndSwitch();
    }
    // The late step of frame 2 comes before the screen's first Update and so writes nothing. Frame
    // 3 is the first with both callbacks.
    EXPECT_EQ(Journal(), (std::vector<std::string> {"frame 1", "1.Enter", "frame 2", "1.Update", "frame 3", "1.LateUpdate", "1.Update"}));
}
}
