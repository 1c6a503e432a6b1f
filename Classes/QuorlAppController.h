#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/App/UIApplicationDelegate.h"

class CADisplayLink;
class RenderPluginDelegate;
class QuorlView;
class QuorlViewControllerBase;
class UIView;
class UIViewController;
class UIWindow;

// The application's delegate: builds the window, the rendering view and the root view controller
// at launch, starts the engine on the first activation, and turns activation, resignation and
// termination into engine focus, pause and shutdown. Each life-cycle call prints its line.
// Subclasses may override the hooks PreStartQuorl and ShouldAttachRenderDelegate and the Create…
// methods. The methods of the view handling, rendering and pause groups live in their own files.
class QuorlAppController : public UIApplicationDelegate
{
public:
    static constexpr const char* kClassName = "QuorlAppController";
    // Makes the class known to UIApplicationMain by its name.
    static void RegisterClass();
    // The running application's delegate, or null.
    static QuorlAppController* GetAppController();

    QuorlAppController();
    ~QuorlAppController() override;

    // Life cycle.
    bool ApplicationWillFinishLaunching(UIApplication& application, const LaunchOptions& options) override;
    bool ApplicationDidFinishLaunching(UIApplication& application, const LaunchOptions& options) override;
    void ApplicationDidBecomeActive(UIApplication& application) override;
    void ApplicationWillResignActive(UIApplication& application) override;
    void ApplicationDidEnterBackground(UIApplication& application) override;
    void ApplicationWillEnterForeground(UIApplication& application) override;
    void ApplicationDidReceiveMemoryWarning(UIApplication& application) override;
    void ApplicationWillTerminate(UIApplication& application) override;
    // Posts "kQuorlDidReceiveLocalNotification" with the notification under "notification", then
    // keeps it in the received list scripts read.
    void ApplicationDidReceiveLocalNotification(UIApplication& application, const UILocalNotification& notification) override;
    // Keeps what the payload shows in the received list scripts read.
    void ApplicationDidReceiveRemoteNotification(UIApplication& application, const PropertyListObject& payload) override;
    // Posts "kQuorlOnOpenURL" with "url", "sourceApplication" and "annotation", each only when given.
    bool ApplicationOpenURL(const std::any& url, const std::any& sourceApplication, const std::any& annotation);
    // All four interface orientations.
    uint32_t SupportedInterfaceOrientations() const;
    // Scheduled once by the first activation: starts graphics, the first scene and the frames.
    void StartQuorl(UIApplication& application);

    virtual void ShouldAttachRenderDelegate() {}
    virtual void PreStartQuorl() {}

    // Properties.
    UIWindow* GetWindow() const { return m_Window.get(); }
    QuorlView* GetQuorlView() const { return m_QuorlView.get(); }
    UIView* GetRootView() const { return m_RootView; }
    UIViewController* GetRootViewController() const { return m_RootController; }
    int64_t GetInterfaceOrientation() const { return m_CurOrientation; }
    CADisplayLink* GetDisplayLink() const { return m_DisplayLink.get(); }
    UIView* GetSnapshotView() const { return m_SnapshotView.get(); }
    void SetQuitHandler(std::function<void()> handler) { m_QuitHandler = std::move(handler); }
    // The native rendering plug-ins' delegate (ShouldAttachRenderDelegate is where a subclass sets it).
    const std::shared_ptr<RenderPluginDelegate>& GetRenderDelegate() const { return m_RenderDelegate; }
    void SetRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate) { m_RenderDelegate = std::move(delegate); }
    // The running application's render delegate when it answers the method, else null.
    static RenderPluginDelegate* RenderDelegateAnswering(uint32_t method);
    const std::function<void()>& GetQuitHandler() const { return m_QuitHandler; }

    // Pause (the deep pause of the player).
    bool IsPaused() const;
    void SetPaused(bool paused);

    // View handling.
    virtual std::unique_ptr<QuorlView> CreateQuorlView();
    virtual std::unique_ptr<QuorlViewControllerBase> CreateAutorotatingQuorlViewController();
    virtual std::unique_ptr<UIView> CreateSnapshotView();
    // Orientation 1-4: the controller allowing only it (null with a report for other values).
    std::unique_ptr<QuorlViewControllerBase> CreateQuorlViewControllerForOrientation(int64_t orientation);
    // The kept controller for the orientation, created on first use.
    QuorlViewControllerBase* CreateRootViewControllerForOrientation(int64_t orientation);
    // The auto-rotating controller under automatic rotation, else the one of the requested orientation.
    UIViewController* CreateRootViewController();
    // The interface takes the orientation; the view turns its content with it.
    void UpdateAppOrientation(int64_t orientation);
    void InterfaceWillChangeOrientationTo(int64_t orientation);
    void InterfaceDidChangeOrientationFrom(int64_t orientation);
    // The old controller gives up the root view, the new one takes it and becomes the window's root.
    void TransitionToViewController(UIViewController* controller);
    // Turns the interface to the orientation (1-4) by switching to its fixed controller.
    void OrientInterface(int64_t orientation);
    // On every repaint: follows the orientation the game asks for.
    void CheckOrientationRequest();
    // The root controller followed through what it presents.
    UIViewController* TopMostController() const;
    void WillStartWithViewController(UIViewController* controller);
    void CreateUI();
    void ShowGameUI();

    // Rendering.
    void SelectRenderingAPI();
    int GetRenderingAPI() const;
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint();
    void CallbackGfxInited();
    // The device finished a frame: every display resolves and shows it, unless the frame was
    // rendered outside the display link or the application is inactive.
    void CallbackPresent();
    void CallbackFramerateChange(int framesPerSecond);

private:
    static void QuitApplication();
    void InstallEngineCallbacks();
    void RemoveSnapshotView();
    void ShowSnapshotView();

    std::unique_ptr<QuorlView> m_QuorlView;
    std::unique_ptr<CADisplayLink> m_DisplayLink;
    std::unique_ptr<UIWindow> m_Window;
    UIView* m_RootView = nullptr;
    UIViewController* m_RootController = nullptr;
    std::unique_ptr<UIView> m_SnapshotView;
    // Index 0 the auto-rotating controller, 1-4 the controllers fixed to an orientation.
    std::array<std::unique_ptr<QuorlViewControllerBase>, 5> m_ViewControllerForOrientation;
    int64_t m_CurOrientation = 0;
    std::function<void()> m_QuitHandler;
    std::shared_ptr<RenderPluginDelegate> m_RenderDelegate;
    // Once per launch: a player started again in this process launches a new controller.
    bool m_RenderingAPISelected = false;
};
