/*
 * Keeps a touch-catching view as large as the root view, at construction and at each layout, and
 * runs its block when touches end.
 */
#include "Classes/Quorl/CancelOnTouchView.h"

#include "Classes/QuorlAppController.h"

CGRect RootViewBounds()
{
    const QuorlAppController* controller = QuorlAppController::GetAppController();
    return controller != nullptr && controller->GetRootView() != nullptr ? controller->GetRootView()->GetBounds() : CGRect{};
}

CancelOnTouchView::CancelOnTouchView(std::function<void()> onTouch) : UIView(RootViewBounds()), m_OnTouch(std::move(onTouch))
{
}

void CancelOnTouchView::TouchesEnded(const UITouchSet&, const UITouchSet&)
{
    // The block may end this view's owner: run a copy.
    if (std::function<void()> onTouch = m_OnTouch)
        onTouch();
}

void CancelOnTouchView::LayoutSubviews()
{
    const CGRect bounds = RootViewBounds();
    SetFrame(bounds);
    // Direct subviews are stretched to the full bounds as well, whatever size they had.
    for (UIView* subview : GetSubviews())
        subview->SetFrame(bounds);
}
