/*
 * Drives the player's pause state through its setter and through the shell's entry points, and
 * checks which script messages and global callbacks follow. Callbacks collect in s_PauseCallbacks
 * and messages in the fixture's behaviour, where a deferred message arrives only once PlayerLoop
 * runs a frame. Further tests cover the dispatch of deferred script callbacks, the choice of
 * rendering APIs and the shutdown after a quit. That shutdown reaches process-wide state, so its
 * fixture restores the state in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Objects/Scene/Fixtures/SceneTestClasses.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "tests/Runtime/Player/PlayerTestFakes.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
// Lives outside the fixture because the registered callback is a plain function that receives
// nothing but the flag. SetUp empties it, so each pause test starts with no entries.
std::vector<bool> s_PauseCallbacks;
void RecordPauseCallback(bool paused) { s_PauseCallbacks.push_back(paused); }

class ShellPauseTest : public ::testing::Test, protected PlayerLoopFixtureBase
{
protected:
    void SetUp() override
    {
        s_PauseCallbacks.clear();
        GlobalCallbacks::Get().applicationPause.Register(&RecordPauseCallback);
        // Runs with the callback already registered and must not announce anything: the tests
        // expect the list to hold nothing but their own transitions.
        SetPlayerPauseState(kPlayerRunning, false);
    }
    void TearDown() override
    {
        SetPlayerPauseState(kPlayerRunning, false);
        // The global callback list outlives the fixture, so without this the recorder would stay
        // registered and be added again by the next SetUp.
        GlobalCallbacks::Get().applicationPause.Unregister(&RecordPauseCallback);
    }

    TemporaryHome home; // pausing saves the preferences
    LoadedBuildSettings buildSettings;
};

TEST_F(ShellPauseTest, PauseStateTransitionsAndTheirCallbacks)
{
    // Entering the deep pause records true and going back to running records false. Neither
    // kPlayerPaused call adds an entry, which gives {true, false} for four calls.
    SetPlayerPauseState(kPlayerDeepPaused, true);
    SetPlayerPauseState(kPlayerPaused, true); // refused while deeply paused
    EXPECT_EQ(GetPlayerPauseState(), kPlayerDeepPaused);
    SetPlayerPauseState(kPlayerRunning, true);
    SetPlayerPauseState(kPlayerPaused, true); // allowed, announced to nobody
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    EXPECT_EQ(s_PauseCallbacks, (std::vector<bool>{true, false}));
}

TEST_F(ShellPauseTest, ShellSetPlayerPausedPausesAndResumesWithoutThePauseMessage)
{
    ShellSetPlayerPaused(true);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    ShellSetPlayerPaused(false);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    // From a deep pause it resumes and announces it, as the web view's close does.
    s_PauseCallbacks.clear();
    ShellSetPause(true);
    // Drops the pause message that ShellSetPause just sent, so the check for an empty list sees
    // only what the resume does. The callback list is left alone and still holds the true of this
    // pause.
    behaviour.messages.clear();
    ShellSetPlayerPaused(false);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_TRUE(behaviour.messages.empty());
    EXPECT_EQ(s_PauseCallbacks, (std::vector<bool>{true, false}));
}

TEST_F(ShellPauseTest, WithoutBuildSettingsPauseAndFocusDoNothing)
{
    GetManagerTable().Set(kManagerSlotBuildSettings, nullptr);
    // The same call enters the deep pause in the first test. With the manager slot empty it must
    // leave the state as SetUp set it.
    SetPlayerPauseState(kPlayerDeepPaused, true);
    ShellSetFocus(true);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_TRUE(behaviour.messages.empty());
    EXPECT_TRUE(s_PauseCallbacks.empty());
}

TEST_F(ShellPauseTest, SetPauseSendsTheMessageAtOnceUnlessDeferred)
{
    // Holds back only the message of the following pause. The state still changes at once, as
    // ShellIsDeepPaused shows.
    ShellDeferPauseMessage();
    ShellSetPause(true);
    EXPECT_TRUE(behaviour.messages.empty());
    EXPECT_TRUE(ShellIsDeepPaused());
    ShellSetPause(false);
    // The resume was not deferred, so its message overtakes the pause message, which is still
    // waiting for a frame.
    EXPECT_EQ(behaviour.messages, (std::vector<std::string>{"OnApplicationPause(false)"}));
    EXPECT_FALSE(ShellIsDeepPaused());

    PlayerLoop(true); // the deferred pause message arrives with the next frame
    EXPECT_EQ(behaviour.messages, (std::vector<std::string>{"OnApplicationPause(false)", "OnApplicationPause(true)"}));
}

TEST_F(ShellPauseTest, ResignAndActivateBeforeTheNextFrameDeliverPauseThenResumeInThatFrame)
{
    ShellSetFocus(false);
    ShellDeferPauseMessage();
    ShellSetPause(true);
    ShellDeferResumeMessage();
    ShellSetPause(false);
    ShellSetFocus(true);
    // Focus messages aren't deferred: both are here before any frame has run, while the pause and
    // resume messages are still only raised flags.
    EXPECT_EQ(behaviour.messages, (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationFocus(true)"}));

    PlayerLoop(true);
    PlayerLoop(true); // raised flags are delivered once
    EXPECT_EQ(behaviour.messages, (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationFocus(true)",
                                                            "OnApplicationPause(true)", "OnApplicationPause(false)"}));
}

int s_Completions = 0;
void CountCompletion() { ++s_Completions; }

TEST_F(ShellPauseTest, RaisersPassTheirArgumentThroughAndTwoRaisesGiveOneDispatch)
{
    // A made-up address that must not be dereferenced; the test only compares the pointer that
    // comes back.
    auto* banner = reinterpret_cast<ADBannerView*>(0x1234);
    EXPECT_EQ(RaiseBannerLoaded(banner), banner);
    s_Completions = 0;
    SetPendingRequestCompletion(&CountCompletion);
    RaisePendingRequest();
    RaisePendingRequest();
    // The first dispatch runs the completion once for both raises and uses the request up, so the
    // second dispatch finds nothing to do.
    DispatchDeferredScriptCallbacks();
    DispatchDeferredScriptCallbacks();
    SetPendingRequestCompletion(nullptr);
    EXPECT_EQ(s_Completions, 1);
}

TEST(ShellRenderingAPITest, BuildGraphicsAPIsMapToRenderingAPIs)
{
    struct Case
    {
        std::vector<int32_t> graphicsAPIs;
        int max;
        std::vector<int> expected;
    };
    // In these cases 16 gives 4, 11 gives 3 and 8 gives 2, in the order of the input. A list of 5
    // alone and an empty list both end in a single 2, so the result is never empty here.
    const Case cases[] = {
        {{16, 8}, 3, {4, 2}},
        {{11, 16, 8, 11}, 3, {3, 4, 2}},
        {{5}, 3, {2}},
        {{}, 3, {2}},
        {{5, 5, 5, 11}, 3, {2}}, // only the first three entries are looked at
    };
    for (const Case& c : cases)
    {
        int out[4] = {};
        // The return value says how many elements of out were filled; the comparison reads just
        // those.
        const int count = SelectRenderingAPIs(c.graphicsAPIs, c.max, out);
        EXPECT_EQ(std::vector<int>(out, out + count), c.expected);
    }
    int out[3] = {};
    EXPECT_EQ(ShellSelectRenderingAPIs(3, out), 1); // no build settings service: OpenGL ES 2
    EXPECT_EQ(out[0], kShellRenderingAPIGLES2);
}
}

namespace
{
// Writes to the same trace as the frames, so the tests can check that the quit comes after the
// last frame and not merely that it happened.
void RecordQuitApplication()
{
    Trace().push_back("QuitApplication");
}

class QuittingScripts : public TracingScriptUpdates
{
public:
    void UpdateBehaviours() override
    {
        Trace().push_back("Update");
        // The counter is raised before the comparison, so frames count from 1 and the default
        // quitInFrame of 0 matches none of them. With quitInFrame at 2, the first update stores
        // false and the second true.
        GetPlayerInputService().SetQuitRequested(quitInFrame == ++frame);
    }

    int quitInFrame = 0;
    int frame = 0;
};

class ShellQuitTest : public ::testing::Test, protected PlayerLoopFixtureBase
{
protected:
    void SetUp() override
    {
        ShellCallbacks callbacks;
        callbacks.quitApplication = &RecordQuitApplication;
        InstallShellCallbacks(callbacks);
        InstallPlayerScriptUpdateService(&quitting);
    }
    void TearDown() override
    {
        InstallShellCallbacks(ShellCallbacks{});
        SetPlayerPauseState(kPlayerRunning, false);
        // SetPlayerPauseState can leave the state unchanged, as it does without build settings,
        // and the quit ends in a deep pause. Storing the state as well keeps that pause out of the
        // next test.
        StorePlayerPauseState(kPlayerRunning);
        // The quit ran the engine's cleanup, which clears the class registrations the program's
        // other tests stand on: register them again as the test environment did.
        RegisterPlayerClasses();
        scenetest::SetUpSceneTestClasses();
    }

    // How many frames ran and whether the application was asked to quit after the last.
    std::vector<std::string> FramesAndQuit() const
    {
        std::vector<std::string> result;
        for (const std::string& entry : Trace())
        {
            if (entry == "Input.NewFrame" || entry == "QuitApplication")
                result.push_back(entry);
        }
        return result;
    }

    TemporaryHome home; // shutdown saves the preferences
    QuittingScripts quitting;
};

TEST_F(ShellQuitTest, ScriptQuitShutsThePlayerDownRightAfterThatFrame)
{
    quitting.quitInFrame = 2;
    ShellPlayerLoop(false);
    ShellPlayerLoop(false);
    EXPECT_EQ(FramesAndQuit(), (std::vector<std::string>{"Input.NewFrame", "Input.NewFrame", "QuitApplication"}));
    // The deep pause and the missing device show that the shutdown ran inside the second
    // ShellPlayerLoop call, with no further frame needed.
    EXPECT_EQ(GetPlayerPauseState(), kPlayerDeepPaused);
    EXPECT_FALSE(HasMainGfxDevice());
}

TEST_F(ShellQuitTest, FrameLimitQuitsAsAScriptWould)
{
    ShellSetFrameLimit(3);
    for (int frame = 0; frame < 3; ++frame)
        ShellPlayerLoop(false);
    // The limit isn't part of the fixture, so it is set back here to keep it from ending a later
    // test's loop.
    ShellSetFrameLimit(0);
    EXPECT_EQ(FramesAndQuit(), (std::vector<std::string>{"Input.NewFrame", "Input.NewFrame", "Input.NewFrame", "QuitApplication"}));
}
}
