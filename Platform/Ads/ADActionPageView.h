#pragma once
#include <functional>

#include "Platform/Ads/AdService.h"
#include "Platform/App/UIView.h"

// The page a banner's ad shows while its action stays in the application: it covers the view the
// banner lies on and shows the ad until the user taps its close control (a square in the top right
// corner) or presses the back key; other taps on the page do nothing.
class ADActionPageView : public UIView
{
public:
    static constexpr float kCloseControlSize = 44.0f;
    static constexpr float kCloseControlMargin = 8.0f;

    ADActionPageView(CGRect frame, const AdCreative& ad, std::function<void()> close);

    const AdCreative& GetAd() const { return m_Ad; }
    // In the page's own coordinates.
    CGRect GetCloseControlFrame() const;

    // The page covers the view below it: every touch on it is its own, from beginning to end.
    void TouchesBegan(const UITouchSet&, const UITouchSet&) override {}
    void TouchesMoved(const UITouchSet&, const UITouchSet&) override {}
    void TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches) override;
    void TouchesCancelled(const UITouchSet&, const UITouchSet&) override {}
    // The page takes the keyboard while it is up, so the back key reaches it.
    bool CanBecomeFirstResponder() override { return true; }
    void EscapeKeyPressed() override;

private:
    void Close();

    AdCreative m_Ad;
    std::function<void()> m_Close;
};
