#include "Classes/UI/ActivityIndicator.h"

#include <memory>

#include "Platform/App/UIScreen.h"

namespace
{
// The spinner's side in points.
constexpr float kIndicatorSide = 20.0f;

std::unique_ptr<ActivityIndicator>& Indicator()
{
    static std::unique_ptr<ActivityIndicator> indicator;
    return indicator;
}
}

ActivityIndicator* ActivityIndicator::Instance()
{
    return Indicator().get();
}

void ActivityIndicator::Show(UIView& parent)
{
    m_Parent = &parent;
    SetFrame(CGRect{{}, {kIndicatorSide, kIndicatorSide}});
    parent.AddSubview(this);
    LayoutSubviews();
    m_Animating = true;
}

void ActivityIndicator::LayoutSubviews()
{
    if (m_Parent == nullptr)
        return;
    const CGSize parentSize = m_Parent->GetBounds().size;
    CGRect frame = GetFrame();
    frame.origin.x = parentSize.width / 2 - frame.size.width / 2;
    frame.origin.y = parentSize.height / 2 - frame.size.height / 2;
    SetFrame(frame);
}

void ShowActivityIndicator(UIView& parent, int style)
{
    if (Indicator() != nullptr || style < 0)
        return;
    Indicator() = std::make_unique<ActivityIndicator>(style);
    Indicator()->SetContentScaleFactor(UIScreen::MainScreen().GetScale());
    Indicator()->Show(parent);
}

void HideActivityIndicator()
{
    if (Indicator() == nullptr)
        return;
    Indicator()->StopAnimating();
    Indicator()->RemoveFromSuperview();
    Indicator().reset();
}
