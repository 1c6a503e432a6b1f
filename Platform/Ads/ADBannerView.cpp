#include "Platform/Ads/ADBannerView.h"

ADBannerView::ADBannerView(ADAdType type) : m_Type(type)
{
    RequestAd();
}

ADBannerView::~ADBannerView() = default;

CGSize ADBannerView::SizeThatFits(CGSize size) const
{
    if (m_Type == ADAdTypeMediumRectangle)
        return kMediumRectangleSize;
    return CGSize{size.width, kBannerHeight};
}

void ADBannerView::RequestAd()
{
    AdService::Shared().Request(m_Type, m_Life, [this](const AdResponse& response) { ReceiveResponse(response); });
}

void ADBannerView::ReceiveResponse(const AdResponse& response)
{
    if (!response.creative)
    {
        m_Ad.reset();
        if (m_Delegate != nullptr)
            m_Delegate->BannerViewDidFailToReceiveAd(*this, response.errorDescription);
        return;
    }
    m_Ad = response.creative;
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewDidLoadAd(*this);
}

bool ADBannerView::Tap()
{
    if (!m_Ad || m_ActionInProgress)
        return false;
    const bool leaves = m_Ad->leavesApplication;
    if (m_Delegate != nullptr && !m_Delegate->BannerViewActionShouldBegin(*this, leaves))
        return false;
    m_ActionInProgress = !leaves;
    if (m_ActionInProgress)
        ShowActionPage();
    return true;
}

// In front of everything else on the superview, so it takes every tap while it is up.
void ADBannerView::ShowActionPage()
{
    m_Page.reset();
    UIView* superview = GetSuperview();
    if (superview == nullptr)
        return;
    m_Page = std::make_unique<ADActionPageView>(superview->GetBounds(), *m_Ad, [this] { CloseAction(); });
    superview->AddSubview(m_Page.get());
    m_Page->BecomeFirstResponder();
}

void ADBannerView::CloseAction()
{
    if (!m_ActionInProgress)
        return;
    m_ActionInProgress = false;
    // The page leaves the view but lives until the next action: the tap that closes it is still
    // being delivered to it.
    if (m_Page)
    {
        m_Page->ResignFirstResponder();
        m_Page->RemoveFromSuperview();
    }
    if (m_Delegate != nullptr)
        m_Delegate->BannerViewActionDidFinish(*this);
}

void ADBannerView::TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches)
{
    // The views below saw the touch begin (the banner does not take beginnings): they see it end too.
    UIView::TouchesEnded(touches, allTouches);
    if (m_ActionInProgress)
        CloseAction();
    else
        Tap();
}
