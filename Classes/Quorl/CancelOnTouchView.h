#pragma once
#include <functional>

#include "Platform/App/UIView.h"

// A clear view over the whole screen that keeps every touch from the views under it and runs its
// block when a touch ends.
class CancelOnTouchView : public UIView
{
public:
    explicit CancelOnTouchView(std::function<void()> onTouch);

    void TouchesBegan(const UITouchSet&, const UITouchSet&) override {}
    void TouchesMoved(const UITouchSet&, const UITouchSet&) override {}
    void TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches) override;
    void TouchesCancelled(const UITouchSet&, const UITouchSet&) override {}
    // Sent by the main view when its layout changes: this view and its subviews take the root
    // view's bounds.
    void LayoutSubviews() override;

private:
    std::function<void()> m_OnTouch;
};

// The application's root view bounds (empty while no application runs).
CGRect RootViewBounds();
