/*
 * Runs the application's main function without a display and checks the delegate calls it makes,
 * along with the start and stop of the video backend and the upkeep of a view's subview list. The
 * delegate feeds window events into SDL's own queue, so they travel the same path as real ones.
 * Calls are gathered in a list outside the delegate, because the delegate is created inside the
 * main function and can't be reached from the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/App/RunLoop.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIApplication.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Platform/App/VideoBackend.h"

namespace
{
std::vector<std::string> s_Calls;

// SDL copies the event into its queue, so a local one is enough. The zeroed fields name no
// particular window.
void PushWindowEvent(Uint8 windowEvent)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    Sdl().SDL_PushEvent(&event);
}

void PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    Sdl().SDL_PushEvent(&event);
}

// Records the life cycle; once active the first time, replays a focus loss and gain, a
// minimise and restore, and a quit, through the window system's event queue.
class RecordingDelegate : public UIApplicationDelegate
{
public:
    bool ApplicationWillFinishLaunching(UIApplication&, const LaunchOptions&) override { return Record("willFinishLaunching"); }
    bool ApplicationDidFinishLaunching(UIApplication& app, const LaunchOptions&) override
    {
        // Kept in a member so that the window outlives this callback.
        m_Window = std::make_unique<UIWindow>(UIScreen::MainScreen().GetBounds());
        m_Window->MakeKeyAndVisible();
        // Both the application and the video backend must report headless. The entry comes before
        // "didFinishLaunching" because Record runs last.
        s_Calls.push_back(app.IsHeadless() && IsVideoBackendHeadless() ? "headless" : "windowed");
        return Record("didFinishLaunching");
    }
    void ApplicationDidBecomeActive(UIApplication&) override
    {
        Record("didBecomeActive");
        // The replayed events activate the application twice more. Without this count each
        // activation would queue the whole sequence again.
        if (++m_Activations == 1)
        {
            // Deferred to the main loop, so the events are pushed after this callback has
            // returned.
            RunLoop::Main().PerformAfterDelay([] {
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); // already inactive: ignored
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                PushQuit();
            }, 0.0);
        }
    }
    void ApplicationWillResignActive(UIApplication&) override { Record("willResignActive"); }
    void ApplicationDidEnterBackground(UIApplication&) override { Record("didEnterBackground"); }
    void ApplicationWillEnterForeground(UIApplication&) override { Record("willEnterForeground"); }
    void ApplicationWillTerminate(UIApplication& app) override
    {
        EXPECT_EQ(UIApplication::SharedApplication(), &app);
        Record("willTerminate");
    }

private:
    // Returns true so that the launch callbacks can record and accept in one statement.
    static bool Record(const char* call)
    {
        s_Calls.push_back(call);
        return true;
    }

    std::unique_ptr<UIWindow> m_Window;
    int m_Activations = 0;
};

TEST(ApplicationLifeCycleTest, HeadlessApplicationRunsTheLifeCycleInOrder)
{
    s_Calls.clear();
    RegisterApplicationDelegateClass("RecordingDelegate", [] { return std::make_unique<RecordingDelegate>(); });
    char program[] = "tests";
    char headless[] = "--headless";
    // The arguments are writable arrays ended by a null pointer, as for a real main; the count of
    // 2 leaves the null out.
    char* argv[] = {program, headless, nullptr};

    EXPECT_EQ(UIApplicationMain(2, argv, nullptr, "RecordingDelegate"), 0);

    // After the first activation, the focus loss and gain give one resign and one activation.
    // Minimising gives resign and background, restoring gives only the return to the foreground,
    // and the next focus gain activates. The quit leads straight to willTerminate, with no resign
    // before it.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"willFinishLaunching", "headless", "didFinishLaunching", "didBecomeActive",
                                                 "willResignActive", "didBecomeActive", "willResignActive", "didEnterBackground",
                                                 "willEnterForeground", "didBecomeActive", "willTerminate"}));
    EXPECT_EQ(UIApplication::SharedApplication(), nullptr);
    EXPECT_FALSE(IsVideoBackendRunning());
}

int s_BackendStartedCalls = 0;

void RecordBackendStarted()
{
    EXPECT_TRUE(IsVideoBackendRunning()) << "called once SDL's video runs";
    ++s_BackendStartedCalls;
}

TEST(ApplicationLifeCycleTest, WorkWaitingForTheWindowSystemRunsOnceAtItsNextStart)
{
    s_BackendStartedCalls = 0;
    // The backend isn't running at this point, so the call is held back and the counter stays at 0
    // until the start below.
    CallWhenVideoBackendStarts(&RecordBackendStarted);
    EXPECT_EQ(s_BackendStartedCalls, 0);
    ASSERT_TRUE(StartVideoBackend(true));
    EXPECT_EQ(s_BackendStartedCalls, 1);
    StopVideoBackend();
    ASSERT_TRUE(StartVideoBackend(true));
    StopVideoBackend();
    EXPECT_EQ(s_BackendStartedCalls, 1) << "a later start does not call it again";
}

TEST(ApplicationLifeCycleTest, UnknownDelegateClassFails)
{
    char program[] = "tests";
    char* argv[] = {program, nullptr};
    // A delegate name that was never registered makes the main function return 1.
    EXPECT_EQ(UIApplicationMain(1, argv, nullptr, "NoSuchDelegate"), 1);
}

TEST(ApplicationLifeCycleTest, ViewsLeaveTheirSuperviewWhenDestroyed)
{
    UIView root;
    auto a = std::make_unique<UIView>();
    UIView b;
    root.AddSubview(a.get());
    root.AddSubview(&b);
    // The frontmost view is the last in the list, so `a` moves behind `b` in order.
    root.BringSubviewToFront(a.get());
    EXPECT_EQ(root.GetSubviews(), (std::vector<UIView*>{&b, a.get()}));
    // Destroying the view takes it out of its superview's list; otherwise the root would keep a
    // dangling pointer.
    a.reset();
    EXPECT_EQ(root.GetSubviews(), (std::vector<UIView*>{&b}));
    b.RemoveFromSuperview();
    EXPECT_TRUE(root.GetSubviews().empty());
}
}
