/*
 * Keeps one ad view placed inside a parent view and passes its events on to the shell. A new
 * layout code, user point or shown state is stored first, then LayoutBannerImpl works out the
 * frame from the stored values. Ad callbacks pause and resume the engine, and a failed ad moves
 * the banner out of sight.
 */
#include "Classes/Quorl/QuorlADBanner.h"


#include "Platform/App/UIScreen.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// A place code of one axis: 0 the near edge, 1 the far edge, 2 the centre, 3 the user's point.
float PlaceOnAxis(int32_t code, float parentExtent, float bannerExtent, float userCoordinate)
{
    switch (code)
    {
    // The result is the banner's centre, so an edge place lies half a banner inside the parent:
    // for a parent of 320 and a banner of 50, code 0 gives 25, code 1 gives 295 and code 2 gives
    // 160.
    case 0: return bannerExtent / 2.0f;
    case 1: return parentExtent - bannerExtent / 2.0f;
    case 2: return parentExtent / 2.0f;
    default: return userCoordinate;
    }
}
}

QuorlADBanner::QuorlADBanner(UIView& parent, int32_t layout, ADAdType type) : m_View(type)
{
    RegisterViewEventListener(this);
    m_View.SetContentScaleFactor(UIScreen::MainScreen().GetScale());
    m_View.SetBounds(parent.GetBounds());
    m_View.SetAutoresizingMask(UIView::kFlexibleWidth | UIView::kFlexibleHeight);
    m_View.SetDelegate(this);
    m_BannerLayout = layout;
    m_ShowingBanner = false;
    // Must come before the first layout, because LayoutBannerImpl does nothing without a
    // superview.
    parent.AddSubview(&m_View);
    LayoutBannerImpl();
    ShellSetViewTouchProcessing(&m_View, 1);
}

QuorlADBanner::~QuorlADBanner()
{
    UnregisterViewEventListener(this);
    ShellRemoveViewTouchProcessing(&m_View);
    m_View.SetDelegate(nullptr);
    // The view is ours, so it leaves its superview now rather than on a later pass.
    m_View.RemoveFromSuperview();
}

float QuorlADBanner::LayoutXImpl(const UIView& parent) const
{
    const float parentWidth = parent.GetBounds().size.width;
    if (m_View.GetAdType() != ADAdTypeMediumRectangle)
        return parentWidth / 2.0f;
    if (m_BannerLayout == kManualLayout)
        return m_UserLayoutCenter.x;
    // Layout 9 (binary 1001) gives 2 here, centred across, and its low bits give 1, the bottom.
    return PlaceOnAxis((m_BannerLayout >> 2) & 3, parentWidth, m_View.GetBounds().size.width, m_UserLayoutCenter.x);
}

float QuorlADBanner::LayoutYImpl(const UIView& parent) const
{
    const float parentHeight = parent.GetBounds().size.height;
    const float height = m_View.GetBounds().size.height;
    // This is a centre too: a parent 480 high and a banner 50 high give 530, so the top edge is at
    // 505.
    if (!m_ShowingBanner)
        return parentHeight + height;
    // Tested before the bits are taken: for a plain banner, -1 & 1 is 1, which would mean the
    // bottom edge and not the user's point.
    if (m_BannerLayout == kManualLayout)
        return m_UserLayoutCenter.y;
    const int32_t code = m_View.GetAdType() == ADAdTypeMediumRectangle ? (m_BannerLayout & 3) : (m_BannerLayout & 1);
    return PlaceOnAxis(code, parentHeight, height, m_UserLayoutCenter.y);
}

void QuorlADBanner::LayoutBannerImpl()
{
    UIView* parent = m_View.GetSuperview();
    if (parent == nullptr)
        return;
    const float x = LayoutXImpl(*parent);
    const float y = LayoutYImpl(*parent);
    const CGSize size = m_View.SizeThatFits(parent->GetBounds().size);
    m_View.SetFrame(CGRect{{x - size.width / 2.0f, y - size.height / 2.0f}, size});
    parent->LayoutSubviews();
}

void QuorlADBanner::LayoutBanner(int32_t layout)
{
    m_BannerLayout = layout;
    LayoutBannerImpl();
}

void QuorlADBanner::PositionForUserLayout(CGPoint center)
{
    m_UserLayoutCenter = center;
    LayoutBannerImpl();
}

void QuorlADBanner::ShowBanner(bool show)
{
    m_View.SetHidden(false);
    m_ShowingBanner = show;
    LayoutBannerImpl();
}

void QuorlADBanner::InterfaceWillChangeOrientation()
{
    m_View.SetHidden(true);
}

void QuorlADBanner::InterfaceDidChangeOrientation()
{
    // A banner that is not shown stays hidden after the rotation, until ShowBanner unhides it.
    if (m_ShowingBanner)
        m_View.SetHidden(false);
    LayoutBannerImpl();
}

bool QuorlADBanner::BannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        ShellSetPause(true);
    return true;
}

void QuorlADBanner::BannerViewActionDidFinish(ADBannerView&)
{
    ShellSetPause(false);
    ShellBannerActionFinished();
}

void QuorlADBanner::BannerViewDidLoadAd(ADBannerView&)
{
    ShellBannerLoaded();
}

void QuorlADBanner::BannerViewDidFailToReceiveAd(ADBannerView&, const std::string& errorDescription)
{
    PrintConsoleError("ADBannerView error: %s\n", errorDescription.c_str());
    // Cleared before the layout, so that LayoutYImpl picks the place below the parent.
    m_ShowingBanner = false;
    ShellBannerFailed();
    LayoutBannerImpl();
}
