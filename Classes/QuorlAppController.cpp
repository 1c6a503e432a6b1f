#include "Classes/QuorlAppController.h"

#include <cstdlib>

#include "Classes/Quorl/AdScriptBindings.h"
#include "Classes/Quorl/AdViewOverlays.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Classes/Quorl/FullScreenVideoPlayer.h"
#include "Classes/Quorl/GlesContextBridge.h"
#include "Classes/Quorl/MetalDeviceBridge.h"
#include "Classes/Quorl/ShellCameraCaptureService.h"
#include "Classes/ShellFlags.h"
#include "Classes/UI/HardwareKeys.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/KeyboardShellBridge.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/QuorlView.h"
#include "Classes/UI/QuorlViewControllerBase.h"
#include "Classes/UI/SplashScreenDrawing.h"
#include "Classes/iPhone_Sensors.h"
#include "Platform/App/CADisplayLink.h"
#include "Platform/App/HardwareKeyboard.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/ProcessExit.h"
#include "Platform/App/ReceivedNotifications.h"
#include "Platform/App/RunLoop.h"
#include "Platform/App/UIApplication.h"
#include "Platform/App/UIDevice.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Platform/Metal/MTLObject.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// Background behaviours under which resigning pauses the player.
constexpr unsigned kLastPausingBackgroundBehavior = 1;
// One bit per interface orientation 1-4.
constexpr uint32_t kAllInterfaceOrientations = 30;
}

void QuorlAppController::RegisterClass()
{
    RegisterApplicationDelegateClass(kClassName, [] { return std::make_unique<QuorlAppController>(); });
}

QuorlAppController* QuorlAppController::GetAppController()
{
    UIApplication* application = UIApplication::SharedApplication();
    return application != nullptr ? dynamic_cast<QuorlAppController*>(application->GetDelegate()) : nullptr;
}

QuorlAppController::QuorlAppController() = default;

QuorlAppController::~QuorlAppController()
{
    InstallShellCallbacks(ShellCallbacks{});
    ShellSetAutorotationChangedCallback(nullptr);
    // The keyboard is made at launch, so it ends with this launch's controller however the
    // player quit (a quit with a handler never reaches applicationWillTerminate).
    KeyboardDelegate::Destroy();
    // The motion sensors started with the engine: a next launch in this process starts its own.
    StopMotionSensors();
    DisplayManager::Destroy();
    RemoveShellGlesBridge();
    RemoveShellMetalBridge();
}

void QuorlAppController::QuitApplication()
{
    GetShellFlags().didResignActive = true;
    QuorlAppController* controller = GetAppController();
    // The engine has shut down by now (the shell's frame quits only after its shutdown).
    if (controller == nullptr || !controller->m_QuitHandler)
    {
        FinishFullScreenMovies();
        ExitAfterShutdown(0);
    }
    controller->m_QuitHandler();
}

void QuorlAppController::InstallEngineCallbacks()
{
    ShellCallbacks callbacks;
    callbacks.gfxInited = [] {
        if (QuorlAppController* controller = GetAppController())
            controller->CallbackGfxInited();
    };
    callbacks.framerateChanged = [](int framesPerSecond) {
        if (QuorlAppController* controller = GetAppController())
            controller->CallbackFramerateChange(framesPerSecond);
    };
    callbacks.quitApplication = &QuitApplication;
    callbacks.startMotionSensors = &StartMotionSensors;
    callbacks.updateMotionSensors = &UpdateMotionSensors;
    callbacks.startGameControllers = &StartGameControllers;
    callbacks.updateGameControllers = &UpdateGameControllers;
    callbacks.isGyroAvailable = &IsGyroAvailable;
    callbacks.showKeyboard = [] {
        if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
            keyboard->Show();
    };
    callbacks.hideKeyboard = [] {
        if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists())
            keyboard->Hide();
    };
    callbacks.openKeyboard = &OpenKeyboardForEngine;
    callbacks.readKeyboard = &ReadKeyboardForEngine;
    callbacks.setKeyboardText = &SetKeyboardTextForEngine;
    callbacks.playFullScreenMovie = [](const char* url, const float* rgba, int controlMode, int scalingMode) {
        return StartFullScreenMovie({url, UIColor{rgba[0], rgba[1], rgba[2], rgba[3]}, controlMode, scalingMode});
    };
    callbacks.releaseDisplaySurfaces = [] {
        DisplayManager::Instance().EnumerateDisplays([](DisplayConnection& display) { display.ReleaseEngineSurfaces(); });
    };
    callbacks.collectViewOverlays = &CollectMainViewAdOverlays;
    InstallShellCallbacks(callbacks);
    RegisterAdScriptBindings();
    static ShellCameraCaptureService cameras;
    InstallCameraCaptureService(&cameras);
    ShellSetAutorotationChangedCallback(&RequestSystemRotation);
    InstallShellGlesBridge();
    InstallShellMetalBridge();
}

bool QuorlAppController::ApplicationWillFinishLaunching(UIApplication&, const LaunchOptions&)
{
    // A launch after an earlier one in the same process (its engine shut down) starts from scratch:
    // left set, the flags would keep the engine from being started and the display link from being made.
    GetShellFlags() = ShellFlags{};
    return true;
}

bool QuorlAppController::ApplicationDidFinishLaunching(UIApplication&, const LaunchOptions&)
{
    PrintConsole("-> applicationDidFinishLaunching()\n");
    InstallEngineCallbacks();
    if (!UIDevice::Current().IsGeneratingDeviceOrientationNotifications())
        UIDevice::Current().BeginGeneratingDeviceOrientationNotifications();
    ShellInitEngineNoGraphics(NSBundle::MainBundle().GetBundlePath().c_str());
    SelectRenderingAPI();
    // Without any API the graphics stage reports the failure; the view simply gets no layer.
    QuorlRenderingView::InitializeForAPI(ShellGetSelectedRenderingAPI());
    m_Window = std::make_unique<UIWindow>(UIScreen::MainScreen().GetBounds());
    m_QuorlView = CreateQuorlView();
    DisplayManager::Initialize();
    DisplayManager::Instance().GetMainDisplay()->CreateWithWindow(m_Window.get(), m_QuorlView.get());
    CreateUI();
    PreStartQuorl();
    KeyboardDelegate::Initialize();
    HardwareKeyboard::SetKeyHandler(&ForwardHardwareKey);
    return true;
}

void QuorlAppController::StartQuorl(UIApplication&)
{
    QUORL_SHELL_ASSERT(!GetShellFlags().engineReady, "[QuorlAppController startQuorl:] called after Quorl has been initialized");
    // What the start autoreleases goes when it ends, as a frame's does: a Metal device working on
    // this thread warms its shaders up into a command buffer and encoders that nothing else releases.
    RunInAutoreleasePool([this] {
        ShellInitEngineGraphics();
        DisplayManager::Instance().UpdateDisplayListInQuorl();
        // The launch picture stays on screen while the first scene loads.
        PresentSplashOverMainDisplay();
        ShellStartFirstScene();
        ShowGameUI();
        CreateDisplayLink();
        ShellSetFocus(true);
    });
}

void QuorlAppController::ApplicationDidBecomeActive(UIApplication& application)
{
    PrintConsole("-> applicationDidBecomeActive()\n");
    ShellFlags& flags = GetShellFlags();
    RemoveSnapshotView();
    if (flags.engineReady)
    {
        if (ShellIsDeepPaused() && !flags.deepPausedOnResign)
        {
            ShellDeferResumeMessage();
            ShellSetPause(false);
        }
        ShellSetFocus(true);
    }
    else if (!flags.startRequested)
    {
        flags.startRequested = true;
        RunLoop::Main().PerformAfterDelay([this, &application] { StartQuorl(application); }, 0.0);
    }
    flags.didResignActive = false;
}

void QuorlAppController::ApplicationWillResignActive(UIApplication&)
{
    PrintConsole("-> applicationWillResignActive()\n");
    ShellFlags& flags = GetShellFlags();
    if (flags.engineReady)
    {
        ShellSetFocus(false);
        flags.deepPausedOnResign = ShellIsDeepPaused();
        // Unsigned on purpose: negative behaviours count as "keep running".
        const unsigned behavior = static_cast<unsigned>(ShellGetAppInBackgroundBehavior());
        if (!flags.deepPausedOnResign && behavior <= kLastPausingBackgroundBehavior)
        {
            ShellDeferPauseMessage();
            Repaint(); // one last frame, which delivers the pause message
            ShellSetPause(true);
            RunLoop::Main().PerformAfterDelay([this] { ShowSnapshotView(); }, 0.0);
        }
    }
    flags.didResignActive = true;
}

void QuorlAppController::ApplicationWillEnterForeground(UIApplication&)
{
    PrintConsole("-> applicationWillEnterForeground()\n");
    if (GetShellFlags().engineReady)
        m_QuorlView->RecreateGLESSurfaceIfNeeded();
}

void QuorlAppController::ApplicationDidEnterBackground(UIApplication&)
{
    PrintConsole("-> applicationDidEnterBackground()\n");
}

void QuorlAppController::ApplicationDidReceiveMemoryWarning(UIApplication&)
{
    PrintConsole("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

void QuorlAppController::ApplicationWillTerminate(UIApplication&)
{
    PrintConsole("-> applicationWillTerminate()\n");
    ShellShutdown();
    StopMotionSensors();
    // The controllers close while SDL still runs.
    ShutdownGameControllers();
}

void QuorlAppController::ApplicationDidReceiveLocalNotification(UIApplication&, const UILocalNotification& notification)
{
    NSNotificationCenter::DefaultCenter().PostNotification("kQuorlDidReceiveLocalNotification", this, {{"notification", std::any(notification)}});
    ReceivedNotifications::AppendLocal(notification);
}

void QuorlAppController::ApplicationDidReceiveRemoteNotification(UIApplication&, const PropertyListObject& payload)
{
    ReceivedNotifications::AppendRemote(payload);
}

bool QuorlAppController::ApplicationOpenURL(const std::any& url, const std::any& sourceApplication, const std::any& annotation)
{
    NotificationUserInfo userInfo;
    for (const auto& [key, value] : {std::pair{"url", &url}, std::pair{"sourceApplication", &sourceApplication}, std::pair{"annotation", &annotation}})
    {
        if (value->has_value())
            userInfo[key] = *value;
    }
    NSNotificationCenter::DefaultCenter().PostNotification("kQuorlOnOpenURL", this, std::move(userInfo));
    return true;
}

uint32_t QuorlAppController::SupportedInterfaceOrientations() const
{
    return kAllInterfaceOrientations;
}

void QuorlAppController::RemoveSnapshotView()
{
    if (!m_SnapshotView)
        return;
    m_SnapshotView->RemoveFromSuperview();
    m_SnapshotView.reset();
}

void QuorlAppController::ShowSnapshotView()
{
    // The application may have become active again before this deferred step ran.
    if (!GetShellFlags().didResignActive)
        return;
    m_SnapshotView = CreateSnapshotView();
    if (m_SnapshotView && m_RootView != nullptr)
        m_RootView->AddSubview(m_SnapshotView.get());
}
