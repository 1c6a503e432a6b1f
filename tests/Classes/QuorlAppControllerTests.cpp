/*
 * Runs the application controller headless from launch through a loss and return of focus to
 * quitting, and then checks single parts of it without a running application. In the long run a
 * frame-end hook plays the user by counting frames and pushing window events, while a recording
 * message service notes what the scene is told and after how many frames. The hooks are plain
 * functions, so they share their state through file-level variables. They must be installed before
 * UIApplicationMain, which returns only when the run is over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/QuorlAppController.h"
#include "Classes/RenderFrame.h"
#include "Classes/ShellViewAccess.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/App/CADisplayLink.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/RunLoop.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIApplication.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Tools/DemoBundle/DemoScriptImages.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
// Takes the messages meant for the scene's objects and stores each with the number of completed
// frames, which DriveFrame counts up. A pause with a true value after three frames becomes
// "OnApplicationPause(true) @3".
class RecordingBehaviour : public PlayerSceneMessageService
{
public:
    void SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data) override
    {
        std::string entry = message.name;
        // Only a bool parameter is written out; a message with other data or none is stored by its
        // bare name, as with "OnApplicationQuit @8".
        if (data != nullptr && data->type == kMessageParameterBool)
            entry += data->scalar != 0 ? "(true)" : "(false)";
        messages.push_back(entry + " @" + std::to_string(frame));
    }

    std::vector<std::string> messages;
    int frame = 0;
};

RecordingBehaviour s_Behaviour;
bool s_SnapshotShownWhileInactive = false;
bool s_ViewsReachableFromTheShellServices = false;
bool s_SnapshotGoneAfterActivation = false;

// Only queues the event. The focus change takes effect when the run loop next handles events, not
// inside the caller.
void PushWindowEvent(Uint8 windowEvent)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    Sdl().SDL_PushEvent(&event);
}

void CheckSnapshotThenActivate()
{
    QuorlAppController* controller = QuorlAppController::GetAppController();
    // The snapshot and the pause have to hold at the same moment. The focus is handed back right
    // after, since no frame runs while inactive and the later checks would never be reached.
    s_SnapshotShownWhileInactive = controller->GetSnapshotView() != nullptr && controller->IsPaused();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

// When the resign pauses the player: two run-loop passes later (after the controller's deferred
// snapshot step), look at the snapshot and give the focus back.
void ActivateAfterPause(bool paused)
{
    // The callback also runs on resume, with false; scheduling the check then would overwrite the
    // result and push the focus event again.
    if (paused)
        RunLoop::Main().PerformAfterDelay([] { RunLoop::Main().PerformAfterDelay(&CheckSnapshotThenActivate, 0.0); }, 0.0);
}

bool ViewsAreReachableFromTheShellServices(QuorlAppController& controller)
{
    const void* posted = nullptr;
    // The observer writes to a local, so it is removed before the function returns. The value is
    // read after the removal, so the notification has to be delivered within the post call.
    const auto token = NSNotificationCenter::DefaultCenter().AddObserver("kQuorlViewDidAppear", [&](const NSNotification& n) { posted = n.object; });
    PostViewEventNotification("kQuorlViewDidAppear");
    NSNotificationCenter::DefaultCenter().RemoveObserver(token);
    // 3 is set first so that the getter's answer can be told from the 0 it gives when there is no
    // view.
    controller.GetQuorlView()->SetContentOrientation(3);
    return GetRootViewController() != nullptr && GetRootViewController() == controller.GetRootViewController() &&
           posted == controller.GetRootViewController() && GetMainView() == controller.GetQuorlView() &&
           GetContentOrientation() == 3 && ShellGetSelectedRenderingAPI() == controller.GetRenderingAPI();
}

// Plays the user: after the first display-link frame the window loses the focus.
void DriveFrame()
{
    // The count goes up before the checks, so the numbers start at 1 and include the frame just
    // finished.
    const int frame = ++s_Behaviour.frame;
    QuorlAppController* controller = QuorlAppController::GetAppController();
    if (frame == 3)
    {
        s_ViewsReachableFromTheShellServices = ViewsAreReachableFromTheShellServices(*controller);
        // Quitting stops the main run loop, which lets UIApplicationMain return to the test so
        // that the expectations can run.
        controller->SetQuitHandler([] { RunLoop::Main().Stop(); });
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    }
    // The resume arrives with frame 5, so by the end of frame 6 the snapshot must be gone and the
    // pause lifted.
    if (frame == 6)
        s_SnapshotGoneAfterActivation = controller->GetSnapshotView() == nullptr && !controller->IsPaused();
}

std::vector<std::string> s_AssertionFailures;
void RecordAssertionFailure(const char*, int, const char* description)
{
    s_AssertionFailures.push_back(description);
}

// Loses and regains the focus before the scheduled start step has run: the second activation
// must not schedule it again.
class FlickeringAppController : public QuorlAppController
{
public:
    void PreStartQuorl() override
    {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
};

// The demo bundle the build lays out beside the player: its build settings let focus and pause
// reach the scene.
std::filesystem::path DemoBundle()
{
    // The link gives the test program's real path, so the result does not depend on the working
    // directory. The first parent is the program's directory and the second the one above it,
    // where Tools/DemoBundle is looked up.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Tools" / "DemoBundle";
}

TEST(QuorlAppControllerTest, HeadlessLifeCycleStartsTheEngineAndTurnsResignAndActivateIntoFocusAndPause)
{
    TemporaryHome home;
    NSBundle::MainBundle().SetBundlePath(DemoBundle().string());

    InstallPlayerSceneMessageService(&s_Behaviour);
    GlobalCallbacks::Get().applicationPause.Register(&ActivateAfterPause);
    GetPlayerLoopCallbacks().FrameEndHook = &DriveFrame;
    // Eight frames leave room for the check at frame 6 and then end the run; with a limit below 6
    // that check would never happen.
    ShellSetFrameLimit(8);
    AddDemoScriptImageRegistrations();

    // The arguments are writable arrays because argv takes non-const pointers. As in main, the
    // list ends with a null pointer that the count of 2 leaves out.
    char program[] = "tests";
    char headless[] = "--headless";
    char* argv[] = {program, headless, nullptr};
    ShellInitRuntime(2, argv);
    RegisterApplicationDelegateClass("FlickeringAppController", [] { return std::make_unique<FlickeringAppController>(); });
    SetAssertionFailureHandler(&RecordAssertionFailure);
    EXPECT_EQ(UIApplicationMain(2, argv, nullptr, "FlickeringAppController"), 0);
    SetAssertionFailureHandler(nullptr);

    // The hook, the pause callback and the message service are process-wide, so they are taken out
    // again before other tests can run frames or send messages.
    GetPlayerLoopCallbacks().FrameEndHook = nullptr;
    GlobalCallbacks::Get().applicationPause.Unregister(&ActivateAfterPause);
    InstallPlayerSceneMessageService(nullptr);

    // "@n": frames completed before the message. Frames 1 and 2 are rendered by the start step,
    // before the display link; the resign renders frame 4, which delivers the deferred pause; no
    // frame runs while inactive; the resume arrives with frame 5. The frame limit's quit reaches the
    // scene once the player settings are loaded, and ends the server the demo's greeter started.
    EXPECT_EQ(s_Behaviour.messages, (std::vector<std::string>{"OnApplicationFocus(true) @2", "OnApplicationFocus(false) @3",
                                                              "OnApplicationPause(true) @3", "OnApplicationFocus(true) @4",
                                                              "OnApplicationPause(false) @4", "OnApplicationQuit @8",
                                                              "OnDisconnectedFromServer @8"}));
    EXPECT_EQ(s_Behaviour.frame, 8);
    EXPECT_TRUE(s_AssertionFailures.empty());
    EXPECT_TRUE(s_SnapshotShownWhileInactive);
    EXPECT_TRUE(s_SnapshotGoneAfterActivation);
    EXPECT_TRUE(s_ViewsReachableFromTheShellServices);
}

TEST(ShellViewAccessTest, WithoutARunningApplicationThereAreNoViews)
{
    // The pointer starts as its own address, which is not null. Null afterwards therefore shows
    // that the observer ran and was given a null object; starting from null would pass without any
    // notification.
    const void* posted = &posted;
    const auto token = NSNotificationCenter::DefaultCenter().AddObserver("kQuorlViewDidAppear", [&](const NSNotification& n) { posted = n.object; });
    PostViewEventNotification("kQuorlViewDidAppear");
    NSNotificationCenter::DefaultCenter().RemoveObserver(token);
    EXPECT_EQ(posted, nullptr);
    EXPECT_EQ(GetRootViewController(), nullptr);
    EXPECT_EQ(GetMainView(), nullptr);
    EXPECT_EQ(GetContentOrientation(), 0);
}
}

namespace
{
TEST(QuorlAppControllerNotificationTest, OpenURLPostsOnlyTheValuesGiven)
{
    QuorlAppController controller;
    std::vector<std::vector<std::string>> keys;
    const auto token = NSNotificationCenter::DefaultCenter().AddObserver("kQuorlOnOpenURL", [&](const NSNotification& n) {
        EXPECT_EQ(n.object, &controller);
        std::vector<std::string> names;
        // The names are collected in the order the container yields them, and the expected lists
        // below rely on that order being alphabetical.
        for (const auto& entry : n.userInfo)
            names.push_back(entry.first);
        keys.push_back(names);
    });
    // An empty std::any stands for a value not given. The first call has a source application but
    // no annotation, the second an annotation of 7 but no source application, and the missing key
    // must be absent from the posted values.
    EXPECT_TRUE(controller.ApplicationOpenURL(std::string("quorl://level/2"), std::string("com.example"), std::any()));
    EXPECT_TRUE(controller.ApplicationOpenURL(std::string("quorl://x"), std::any(), 7));
    NSNotificationCenter::DefaultCenter().RemoveObserver(token);

    EXPECT_EQ(keys, (std::vector<std::vector<std::string>>{{"sourceApplication", "url"}, {"annotation", "url"}}));
    // 30 is 2 + 4 + 8 + 16, the masks of all four orientations.
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 30u);
}
}

namespace
{
TEST(QuorlAppControllerRenderingTest, DisplayLinkIntervalFollowsTheTargetFrameRate)
{
    struct Case
    {
        int targetFrameRate;
        int createdInterval;
        int changedInterval;
    };
    // The intervals for positive rates fit 60 divided by the rate, cut to a whole number and held
    // at 1 or more: 30 gives 2, 45 gives 1.33 and so 1, 120 gives 0.5 and so 1. For 0 and -1 the
    // two ways differ: creating the link gives 2, while the change callback gives 1.
    for (const Case& c : {Case{30, 2, 2}, Case{60, 1, 1}, Case{45, 1, 1}, Case{0, 2, 1}, Case{-1, 2, 1}, Case{120, 1, 1}})
    {
        QuorlAppController controller;
        // The rate has to be set before the link is created, because creation takes its interval
        // from it.
        SetTargetFrameRate(c.targetFrameRate);
        controller.CreateDisplayLink();
        EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), c.createdInterval) << c.targetFrameRate;
        controller.CallbackFramerateChange(c.targetFrameRate);
        EXPECT_EQ(controller.GetDisplayLink()->GetFrameInterval(), c.changedInterval) << c.targetFrameRate;
    }
    // The target rate is global and six display links were made above, so the rate is put back and
    // the main run loop reset before other tests use them.
    SetTargetFrameRate(-1);
    RunLoop::Main().Reset();
}

TEST(QuorlAppControllerRenderingTest, InputIsTakenBetweenFramesOnlyAtEveryRefreshWithSeveralProcessors)
{
    // Both conditions are needed: one refresh per frame and more than one processor. 1 and 1 fails
    // on the processors, while 2 and 8 as well as 3 and 2 fail on the interval.
    const struct
    {
        int interval;
        int processors;
        bool between;
    } cases[] = {{1, 2, true}, {1, 8, true}, {1, 1, false}, {2, 8, false}, {3, 2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ProcessesInputBetweenFrames(c.interval, c.processors), c.between) << c.interval << " " << c.processors;
}
}
