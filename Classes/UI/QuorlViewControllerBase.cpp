#include "Classes/UI/QuorlViewControllerBase.h"

#include "Classes/QuorlAppController.h"
#include "Classes/ShellViewAccess.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/UIView.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

void QuorlViewControllerBase::ViewWillAppear(bool animated)
{
    UIViewController::ViewWillAppear(animated);
    PostViewEventNotification("kQuorlViewWillAppear");
}

void QuorlViewControllerBase::ViewDidAppear(bool animated)
{
    UIViewController::ViewDidAppear(animated);
    PostViewEventNotification("kQuorlViewDidAppear");
}

void QuorlViewControllerBase::ViewWillDisappear(bool animated)
{
    UIViewController::ViewWillDisappear(animated);
    PostViewEventNotification("kQuorlViewWillDisappear");
}

void QuorlViewControllerBase::ViewDidDisappear(bool animated)
{
    UIViewController::ViewDidDisappear(animated);
    PostViewEventNotification("kQuorlViewDidDisappear");
}

void QuorlViewControllerBase::ViewDidLayoutSubviews()
{
    UIViewController::ViewDidLayoutSubviews();
    PostViewEventNotification("kQuorlViewDidLayoutSubviews");
}

// A turn the controller does not allow changes nothing; an allowed one reaches the application
// controller before the turn and, once it is done, after it.
void QuorlViewControllerBase::ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator* coordinator)
{
    const int64_t from = CurrentControllerOrientation(*this);
    const int64_t to = OrientationAfterTransform(from, coordinator != nullptr ? coordinator->GetTargetTransform() : CGAffineTransform::Zero());
    QuorlAppController* application = QuorlAppController::GetAppController();
    if ((SupportedInterfaceOrientations() & OrientationMaskBit(NormalizeOrientation(to))) != 0 && application != nullptr)
    {
        KeyboardDelegate::StartReorientation();
        application->InterfaceWillChangeOrientationTo(NormalizeOrientation(to));
        if (coordinator != nullptr)
            coordinator->AnimateAlongsideTransition([this, from] {
                if (UIView* view = GetView())
                    view->LayoutSubviews();
                if (QuorlAppController* controller = QuorlAppController::GetAppController())
                    controller->InterfaceDidChangeOrientationFrom(NormalizeOrientation(from));
                KeyboardDelegate::FinishReorientation();
            });
    }
    UIViewController::ViewWillTransitionToSize(size, coordinator);
}

uint32_t QuorlDefaultViewController::SupportedInterfaceOrientations() const
{
    QUORL_SHELL_ASSERT(ShellIsAutoRotation(), "QuorlDefaultViewController should be used only if quorl is set to autorotate");
    uint32_t mask = 0;
    for (int64_t orientation = 1; orientation <= 4; ++orientation)
        if (ShellIsOrientationAllowed(static_cast<int>(orientation)))
            mask |= OrientationMaskBit(orientation);
    return mask;
}

uint32_t QuorlFixedOrientationViewController::SupportedInterfaceOrientations() const
{
    return OrientationMaskBit(m_Orientation);
}

void QuorlFixedOrientationViewController::ViewWillAppear(bool animated)
{
    if (QuorlAppController* application = QuorlAppController::GetAppController())
        application->UpdateAppOrientation(m_Orientation);
    QuorlViewControllerBase::ViewWillAppear(animated);
}
