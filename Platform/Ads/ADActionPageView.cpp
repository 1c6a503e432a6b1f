#include "Platform/Ads/ADActionPageView.h"

#include <utility>

#include "Platform/App/UITouch.h"

ADActionPageView::ADActionPageView(CGRect frame, const AdCreative& ad, std::function<void()> close)
    : UIView(frame), m_Ad(ad), m_Close(std::move(close))
{
}

CGRect ADActionPageView::GetCloseControlFrame() const
{
    const float x = GetBounds().size.width - kCloseControlMargin - kCloseControlSize;
    return CGRect{{x, kCloseControlMargin}, {kCloseControlSize, kCloseControlSize}};
}

void ADActionPageView::TouchesEnded(const UITouchSet& touches, const UITouchSet&)
{
    const CGRect control = GetCloseControlFrame();
    for (const UITouchRef& touch : touches)
    {
        const CGPoint point = touch->LocationInView(this);
        if (point.x >= control.origin.x && point.y >= control.origin.y && point.x < control.origin.x + control.size.width &&
            point.y < control.origin.y + control.size.height)
            return Close();
    }
}

void ADActionPageView::EscapeKeyPressed()
{
    Close();
}

// The owner may destroy the page as it closes, so the call runs from a copy.
void ADActionPageView::Close()
{
    const std::function<void()> close = m_Close;
    close();
}
