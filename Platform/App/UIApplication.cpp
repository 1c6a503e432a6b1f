/*
 * Carries a program from UIApplicationMain to its exit code. Start-up creates the delegate, starts
 * the video backend and launches the application, then the main run loop waits for SDL events
 * through DispatchWindowSystemEvents. HandleEvent sends each event to a life-cycle step, the
 * keyboard, the sensors and controllers, or the touches. The life-cycle steps share m_State and
 * m_Terminating, which drop repeated or late transitions, so the delegate and the notification
 * observers hear of a change once.
 */
#include "Platform/App/UIApplication.h"

#include <cctype>
#include <cmath>
#include <string>

#include "Platform/App/DesktopOpener.h"
#include "Platform/App/HardwareKeyboard.h"
#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/LocalNotificationSchedule.h"
#include "Platform/App/RunLoop.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIDevice.h"
#include "Platform/App/UIKeyboard.h"
#include "Platform/App/UIWindow.h"
#include "Platform/App/VideoBackend.h"
#include "Platform/Media/AVAudioSession.h"
#include "Platform/Sensors/GameController.h"
#include "Platform/Sensors/MotionManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Points at the local object in UIApplicationMain, so it is valid only while that function runs.
UIApplication* s_SharedApplication = nullptr;
bool s_IdleTimerDisabled = false;
bool s_StatusBarHidden = true;
bool s_CursorVisible = true;

void DispatchWindowSystemEvents(UIApplication& application, double maxWaitSeconds)
{
    SDL_Event event;
    // Rounded up: a wait shorter than a millisecond would otherwise poll in a tight loop.
    if (Sdl().SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(maxWaitSeconds * 1000.0))) == 0)
        return;
    do
    {
        application.HandleEvent(event);
    } while (!RunLoop::Main().IsStopped() && Sdl().SDL_PollEvent(&event) != 0);
}
}

void UIApplication::PostLifeCycleNotification(const char* name)
{
    NSNotificationCenter::DefaultCenter().PostNotification(name, this);
}

UIApplication* UIApplication::SharedApplication()
{
    return s_SharedApplication;
}

void UIApplication::DidReceiveRemoteNotification(const PropertyListObject& payload)
{
    m_Delegate->ApplicationDidReceiveRemoteNotification(*this, payload);
}

bool UIApplication::IsStatusBarHidden()
{
    return s_StatusBarHidden;
}

void UIApplication::SetStatusBarHidden(bool hidden)
{
    s_StatusBarHidden = hidden;
}

bool UIApplication::IsIdleTimerDisabled()
{
    return s_IdleTimerDisabled;
}

void UIApplication::SetIdleTimerDisabled(bool disabled)
{
    s_IdleTimerDisabled = disabled;
    // The setting is recorded either way, but SDL is called only while the backend runs.
    if (IsVideoBackendRunning())
        disabled ? Sdl().SDL_DisableScreenSaver() : Sdl().SDL_EnableScreenSaver();
}

bool UIApplication::IsCursorVisible()
{
    return s_CursorVisible;
}

void UIApplication::SetCursorVisible(bool visible)
{
    s_CursorVisible = visible;
    if (IsVideoBackendRunning())
        Sdl().SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

UIApplication::UIApplication(std::unique_ptr<UIApplicationDelegate> delegate, bool headless)
    : m_Delegate(std::move(delegate)), m_Headless(headless)
{
}

// The delegate's two answers are not used: launching goes on whatever they return. m_State starts
// as kInactive, so BecomeActive takes effect here unless the delegate has already called
// Terminate.
void UIApplication::Launch()
{
    const LaunchOptions options;
    m_Delegate->ApplicationWillFinishLaunching(*this, options);
    m_Delegate->ApplicationDidFinishLaunching(*this, options);
    PostLifeCycleNotification(kDidFinishLaunchingNotification);
    BecomeActive();
}

void UIApplication::BecomeActive()
{
    if (m_State == UIApplicationState::kActive || m_Terminating)
        return;
    // The state changes before the delegate is told, so GetState already answers kActive inside
    // the callback and a nested call returns at once.
    m_State = UIApplicationState::kActive;
    m_Delegate->ApplicationDidBecomeActive(*this);
    PostLifeCycleNotification(kDidBecomeActiveNotification);
}

void UIApplication::ResignActive()
{
    if (m_State != UIApplicationState::kActive || m_Terminating)
        return;
    m_State = UIApplicationState::kInactive;
    m_Delegate->ApplicationWillResignActive(*this);
    PostLifeCycleNotification(kWillResignActiveNotification);
}

void UIApplication::EnterBackground()
{
    // An active application resigns first, so the delegate hears will-resign-active before
    // did-enter-background. If losing the focus has already made it inactive, only the second call
    // follows.
    ResignActive();
    if (m_State == UIApplicationState::kBackground || m_Terminating)
        return;
    m_State = UIApplicationState::kBackground;
    m_Delegate->ApplicationDidEnterBackground(*this);
    PostLifeCycleNotification(kDidEnterBackgroundNotification);
}

void UIApplication::EnterForeground()
{
    if (m_State != UIApplicationState::kBackground || m_Terminating)
        return;
    // Coming back stops at kInactive; BecomeActive has to follow before the application is active
    // again. A restored window alone therefore does not activate it.
    m_State = UIApplicationState::kInactive;
    m_Delegate->ApplicationWillEnterForeground(*this);
    PostLifeCycleNotification(kWillEnterForegroundNotification);
}

void UIApplication::Terminate()
{
    if (m_Terminating)
        return;
    // Set before the delegate is called, so a Terminate from inside the callback does nothing and
    // later focus or minimise events change no state. The loop is stopped last, after the delegate
    // and the observers have been told.
    m_Terminating = true;
    m_Delegate->ApplicationWillTerminate(*this);
    PostLifeCycleNotification(kWillTerminateNotification);
    RunLoop::Main().Stop();
}

namespace
{
// A scheme the desktop hands to a browser or a mail program, and nothing a command line could
// read as more than one word.
bool IsOpenableURL(const std::string& url)
{
    // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative,
    // compare below the space and be refused.
    for (const unsigned char c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}
}

bool UIApplication::OpenURL(const std::string& url)
{
    if (!IsOpenableURL(url))
    {
        WarningString(("Not opening '" + url + "': only http, https and mailto URLs are opened").c_str());
        return false;
    }
    return OpenWithDesktop(url);
}

void UIApplication::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
        case SDL_QUIT:
            Terminate();
            break;
        case SDL_APP_LOWMEMORY:
            m_Delegate->ApplicationDidReceiveMemoryWarning(*this);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Touches are cancelled before resigning, so views drop their fingers while
                    // the application still counts as active. SDL's timestamps are milliseconds:
                    // 2500 becomes 2.5 seconds.
                    m_TouchEvents.CancelAll(event.window.timestamp / 1000.0);
                    ResignActive();
                    break;
                // From the background this passes through kInactive to kActive; when the
                // application was merely inactive, EnterForeground does nothing.
                case SDL_WINDOWEVENT_FOCUS_GAINED: EnterForeground(); BecomeActive(); break;
                case SDL_WINDOWEVENT_MINIMIZED: EnterBackground(); break;
                case SDL_WINDOWEVENT_RESTORED: EnterForeground(); break;
                case SDL_WINDOWEVENT_CLOSE: Terminate(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // An event for a window that is not found is ignored.
                    if (UIWindow* window = UIWindow::FromSystemWindowID(event.window.windowID))
                        window->HandleSystemResize(event.window.data1, event.window.data2);
                    break;
                default: break;
            }
            break;
        case SDL_TEXTINPUT:
            UIKeyboard::HandleEvent(event);
            break;
        case SDL_KEYDOWN:
            // The text input comes first: while a view is first responder, "o" is typed and does
            // not turn the device.
            if (UIKeyboard::HandleEvent(event))
                break;
            HardwareKeyboard::HandleEvent(event);
            // The "o" key turns the device a quarter, as turning the phone would.
            if (event.key.keysym.sym == SDLK_o && event.key.repeat == 0)
                if (UIWindow* window = UIWindow::FromSystemWindowID(event.key.windowID))
                    UIDevice::Current().SetOrientation(UIDevice::QuarterTurn(window->GetInterfaceOrientation()));
            break;
        case SDL_KEYUP:
            // Releases are passed on even while a view is first responder, so a key pressed before
            // typing began is still seen going up.
            HardwareKeyboard::HandleEvent(event);
            break;
        default:
            // The handlers are asked in turn and the first to claim the event ends the search;
            // touches get what is left.
            if (!HandleSensorEvent(event) && !HandleGameControllerEvent(event) && !HandleAudioRouteEvent(event))
                m_TouchEvents.HandleEvent(event);
            break;
    }
}

int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName)
{
    if (principalClassName != nullptr)
    {
        ErrorString(std::string("Unknown principal class ") + principalClassName);
        return 1;
    }
    // Created before the video backend, so an unknown class returns with nothing to stop.
    // SharedApplication is still null in the delegate's constructor.
    std::unique_ptr<UIApplicationDelegate> delegate = CreateApplicationDelegate(delegateClassName != nullptr ? delegateClassName : "");
    if (!delegate)
    {
        ErrorString(std::string("Unknown application delegate class ") + (delegateClassName != nullptr ? delegateClassName : "(null)"));
        return 1;
    }
    bool headless = ShouldRunHeadless(argc, argv);
    // A failed start with a display is tried once more headless; a failed headless start ends the
    // program with 1.
    if (!StartVideoBackend(headless))
    {
        if (headless)
            return 1;
        WarningString("No display could be opened; running headless");
        headless = true;
        if (!StartVideoBackend(headless))
            return 1;
    }

    // The application lives on this stack frame and the two handlers below capture it by
    // reference, so both must be cleared before the function returns.
    UIApplication application(std::move(delegate), headless);
    s_SharedApplication = &application;
    RunLoop& loop = RunLoop::Main();
    loop.SetEventSource([&application](double maxWaitSeconds) { DispatchWindowSystemEvents(application, maxWaitSeconds); });
    LocalNotificationSchedule::SetDeliveryHandler([&application](const UILocalNotification& notification) {
        application.m_Delegate->ApplicationDidReceiveLocalNotification(application, notification);
    });
    application.Launch();
    loop.Run();

    LocalNotificationSchedule::SetDeliveryHandler(nullptr);
    LocalNotificationSchedule::CancelAll();
    loop.SetEventSource(nullptr);
    loop.Reset();
    // The delegate owns the windows; they close before the window system stops.
    application.m_Delegate.reset();
    // Cleared only after the delegate is destroyed, so that destructors run by it can still reach
    // the application.
    s_SharedApplication = nullptr;
    StopVideoBackend();
    return 0;
}
