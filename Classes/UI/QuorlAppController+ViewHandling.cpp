#include "Classes/QuorlAppController.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "Classes/RenderFrame.h"
#include "Classes/ShellFlags.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/QuorlView.h"
#include "Classes/UI/QuorlViewControllerBase.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/SplashScreenDrawing.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
constexpr int64_t kAutorotatingController = 0;

// The spinner style the application asks for while loading; -1 (none) when it names none.
int LoadingActivityIndicatorStyle()
{
    const std::optional<std::string> style = NSBundle::MainBundle().InfoDictionaryValue("Quorl_LoadingActivityIndicatorStyle");
    return style ? std::atoi(style->c_str()) : -1;
}
}

std::unique_ptr<QuorlView> QuorlAppController::CreateQuorlView()
{
    return QuorlView::InitFromMainScreen();
}

std::unique_ptr<QuorlViewControllerBase> QuorlAppController::CreateAutorotatingQuorlViewController()
{
    return std::make_unique<QuorlDefaultViewController>();
}

std::unique_ptr<QuorlViewControllerBase> QuorlAppController::CreateQuorlViewControllerForOrientation(int64_t orientation)
{
    switch (orientation)
    {
        case 1: return std::make_unique<QuorlPortraitOnlyViewController>();
        case 2: return std::make_unique<QuorlPortraitUpsideDownOnlyViewController>();
        case 3: return std::make_unique<QuorlLandscapeRightOnlyViewController>();
        case 4: return std::make_unique<QuorlLandscapeLeftOnlyViewController>();
        default:
            QUORL_SHELL_ASSERT(false, "bad UIInterfaceOrientation provided");
            return nullptr;
    }
}

QuorlViewControllerBase* QuorlAppController::CreateRootViewControllerForOrientation(int64_t orientation)
{
    QUORL_SHELL_ASSERT(orientation != 0, "Bad UIInterfaceOrientation provided");
    if (orientation < 1 || orientation > 4)
        return nullptr;
    std::unique_ptr<QuorlViewControllerBase>& controller = m_ViewControllerForOrientation[orientation];
    if (!controller)
        controller = CreateQuorlViewControllerForOrientation(orientation);
    return controller.get();
}

std::unique_ptr<UIView> QuorlAppController::CreateSnapshotView()
{
    return std::make_unique<UIView>(m_RootView != nullptr ? m_RootView->GetBounds() : CGRect{});
}

UIViewController* QuorlAppController::CreateRootViewController()
{
    UIViewController* controller = nullptr;
    if (ShellIsAutoRotation())
    {
        std::unique_ptr<QuorlViewControllerBase>& autorotating = m_ViewControllerForOrientation[kAutorotatingController];
        if (!autorotating)
            autorotating = CreateAutorotatingQuorlViewController();
        controller = autorotating.get();
    }
    else
        controller = CreateRootViewControllerForOrientation(NormalizeOrientation(ShellGetRequestedOrientation()));
    if (controller == nullptr)
        return nullptr;
    // A controller not shown yet reports the orientation the interface is in.
    if (controller->GetInterfaceOrientation() == 0 && m_Window != nullptr)
        controller->SetInterfaceOrientation(m_Window->GetInterfaceOrientation());
    if (m_CurOrientation == 0)
        UpdateAppOrientation(CurrentControllerOrientation(*controller));
    return controller;
}

void QuorlAppController::UpdateAppOrientation(int64_t orientation)
{
    m_CurOrientation = orientation;
    m_QuorlView->WillRotateToOrientation(static_cast<int32_t>(orientation), 0);
    m_QuorlView->DidRotate();
}

void QuorlAppController::InterfaceWillChangeOrientationTo(int64_t orientation)
{
    const int64_t old = m_CurOrientation;
    m_CurOrientation = orientation;
    m_QuorlView->WillRotateToOrientation(static_cast<int32_t>(orientation), static_cast<int32_t>(old));
}

void QuorlAppController::InterfaceDidChangeOrientationFrom(int64_t)
{
    m_QuorlView->DidRotate();
}

void QuorlAppController::TransitionToViewController(UIViewController* controller)
{
    if (m_RootController != nullptr)
        m_RootController->SetView(nullptr);
    controller->SetView(m_RootView);
    m_RootController = controller;
    m_Window->SetRootViewController(controller);
    m_RootView->LayoutSubviews();
}

void QuorlAppController::OrientInterface(int64_t orientation)
{
    const bool autorotating = m_RootController == m_ViewControllerForOrientation[kAutorotatingController].get();
    if (orientation == m_CurOrientation && !autorotating)
        return;
    QuorlViewControllerBase* controller = CreateRootViewControllerForOrientation(orientation);
    if (controller == nullptr)
        return;
    if (GetShellFlags().engineReady)
        ShellWillChangeOrientation();
    KeyboardDelegate::StartReorientation();
    const int64_t old = m_CurOrientation;
    InterfaceWillChangeOrientationTo(orientation);
    TransitionToViewController(controller);
    InterfaceDidChangeOrientationFrom(old);
    KeyboardDelegate::FinishReorientation();
}

void QuorlAppController::CheckOrientationRequest()
{
    if (ShellIsAutoRotation())
    {
        if (m_RootController == m_ViewControllerForOrientation[kAutorotatingController].get())
            return;
        TransitionToViewController(CreateRootViewController());
        UIViewController::AttemptRotationToDeviceOrientation();
        return;
    }
    OrientInterface(NormalizeOrientation(ShellGetRequestedOrientation()));
}

UIViewController* QuorlAppController::TopMostController() const
{
    UIViewController* controller = m_Window != nullptr ? m_Window->GetRootViewController() : nullptr;
    while (controller != nullptr && controller->GetPresentedViewController() != nullptr)
        controller = controller->GetPresentedViewController();
    return controller;
}

void QuorlAppController::WillStartWithViewController(UIViewController* controller)
{
    m_QuorlView->SetContentScaleFactor(UIScreen::MainScreen().GetScale());
    m_QuorlView->SetAutoresizingMask(UIView::kFlexibleWidth | UIView::kFlexibleHeight);
    m_RootView = m_QuorlView.get();
    controller->SetView(m_RootView);
    controller->SetWantsFullScreenLayout(true);
}

void QuorlAppController::CreateUI()
{
    QUORL_SHELL_ASSERT(m_QuorlView != nullptr, "_quorlView should be inited at this point");
    QUORL_SHELL_ASSERT(m_Window != nullptr, "_window should be inited at this point");
    m_RootController = CreateRootViewController();
    WillStartWithViewController(m_RootController);
    QUORL_SHELL_ASSERT(m_RootView != nullptr, "_rootView  should be inited at this point");
    QUORL_SHELL_ASSERT(m_RootController != nullptr, "_rootController should be inited at this point");
    m_Window->MakeKeyAndVisible();
    ShowSplashScreen(*m_Window);
    ShowActivityIndicator(*SplashScreen::Instance(), LoadingActivityIndicatorStyle());
    ComposeSplashAhead();
}

void QuorlAppController::ShowGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    m_QuorlView->RecreateGLESSurface();
    m_Window->AddSubview(m_RootView);
    m_Window->SetRootViewController(m_RootController);
    m_Window->BringSubviewToFront(m_RootView);
    // A view added to a shown window is laid out: the screen state gets the content orientation.
    m_RootView->LayoutSubviews();
    ShellFlags& flags = GetShellFlags();
    flags.engineReady = true;
    flags.skipPresent = true;
    if (!ShellIsDeepPaused())
        RenderFrame();
    flags.skipPresent = false;
    Repaint();
}
