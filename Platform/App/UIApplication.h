#pragma once
#include <memory>
#include <string>

#include "Platform/App/TouchEventSource.h"
#include "Platform/App/UIApplicationDelegate.h"

union SDL_Event;

enum class UIApplicationState
{
    kActive,
    kInactive,
    kBackground,
};

// The running application: owns the delegate and turns window-system events into the delegate's
// life-cycle calls in the order a phone makes them: launch (will-finish, did-finish), activation,
// resign and activate on focus changes, background and foreground on minimise and restore, and
// termination on close or quit.
class UIApplication
{
public:
    // Posted on the default notification centre right after the delegate's matching call, with
    // the application as the object.
    static constexpr const char* kDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
    static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";

    // The application inside UIApplicationMain; null outside it.
    static UIApplication* SharedApplication();

    UIApplicationDelegate* GetDelegate() const { return m_Delegate.get(); }
    UIApplicationState GetState() const { return m_State; }
    bool IsHeadless() const { return m_Headless; }

    // Whether the screen is kept awake (the window system's screen saver is off meanwhile).
    static bool IsIdleTimerDisabled();
    static void SetIdleTimerDisabled(bool disabled);
    // The status bar over the application's windows: a desktop window has none, so this is only
    // the setting, hidden at start.
    static bool IsStatusBarHidden();
    static void SetStatusBarHidden(bool hidden);
    // The window system's mouse cursor over the application's windows.
    static bool IsCursorVisible();
    static void SetCursorVisible(bool visible);

    // The application's openURL: only http, https and mailto URLs (scheme in any case, no
    // control characters or spaces) go to the desktop's opener; others are refused with a warning.
    // True when the opener took it.
    static bool OpenURL(const std::string& url);

    // What the push service does when a notification's payload arrives: hands it to the delegate.
    // No push service reaches a desktop application, so only tests and tools call it.
    void DidReceiveRemoteNotification(const PropertyListObject& payload);

    // Ends the run loop after telling the delegate that the application terminates.
    void Terminate();

    // Translates one window-system event into life-cycle calls or touches.
    void HandleEvent(const SDL_Event& event);
    TouchEventSource& GetTouchEventSource() { return m_TouchEvents; }

private:
    friend int UIApplicationMain(int, char**, const char*, const char*);

    UIApplication(std::unique_ptr<UIApplicationDelegate> delegate, bool headless);
    void PostLifeCycleNotification(const char* name);
    void Launch();
    void BecomeActive();
    void ResignActive();
    void EnterBackground();
    void EnterForeground();

    std::unique_ptr<UIApplicationDelegate> m_Delegate;
    TouchEventSource m_TouchEvents;
    UIApplicationState m_State = UIApplicationState::kInactive;
    bool m_Headless = false;
    bool m_Terminating = false;
};

// Creates the application and its delegate (by registered class name), launches it and runs the
// main run loop until the application terminates. The principal class name must be null (only
// UIApplication itself exists). Answers 0, or 1 when the delegate class is unknown or the window
// system could not start.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
