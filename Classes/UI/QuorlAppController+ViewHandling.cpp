#include "Classes/QuorlAppController.h"
#include "Classes/RenderFrame.h"
#include "Classes/ShellFlags.h"
#include "Classes/UI/QuorlView.h"
#include "Classes/UI/QuorlViewControllerBase.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Player/ShellEntryPoints.h"

namespace
{
constexpr int64_t kAutorotatingController = 0;
constexpr int64_t kPortrait = 1;
constexpr int64_t kLandscapeLeft = 3;

int64_t ShapeOrientation(CGSize size)
{
    return size.width > size.height ? kLandscapeLeft : kPortrait;
}
}

std::unique_ptr<QuorlView> QuorlAppController::CreateQuorlView()
{
    return QuorlView::InitFromMainScreen();
}

std::unique_ptr<QuorlViewControllerBase> QuorlAppController::CreateAutorotatingQuorlViewController()
{
    return std::make_unique<QuorlViewControllerBase>(kAutorotatingController);
}

std::unique_ptr<UIView> QuorlAppController::CreateSnapshotView()
{
    return std::make_unique<UIView>(m_RootView != nullptr ? m_RootView->GetBounds() : CGRect{});
}

UIViewController* QuorlAppController::CreateRootViewController()
{
    std::unique_ptr<QuorlViewControllerBase>& controller = m_ViewControllerForOrientation[kAutorotatingController];
    if (!controller)
        controller = CreateAutorotatingQuorlViewController();
    // The auto-rotating controller takes the orientation the screen's shape has.
    if (m_CurOrientation == 0)
        UpdateAppOrientation(ShapeOrientation(UIScreen::MainScreen().GetBounds().size));
    return controller.get();
}

void QuorlAppController::UpdateAppOrientation(int64_t orientation)
{
    m_CurOrientation = orientation;
    m_QuorlView->WillRotateToOrientation(static_cast<int32_t>(orientation), 0);
    m_QuorlView->DidRotate();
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
}

void QuorlAppController::ShowGameUI()
{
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
