#include "Platform/Ads/ADInterstitialAd.h"

#include "Platform/App/RunLoop.h"

ADInterstitialAd::ADInterstitialAd()
{
    AdService::Shared().Request(ADAdTypeMediumRectangle, m_Life, [this](const AdResponse& response) { ReceiveResponse(response); });
}

ADInterstitialAd::~ADInterstitialAd()
{
    if (m_Presenter != nullptr)
        m_Presenter->DismissViewController();
}

void ADInterstitialAd::ReceiveResponse(const AdResponse& response)
{
    if (!response.creative)
    {
        if (m_Delegate != nullptr)
            m_Delegate->InterstitialAdDidFail(*this, response.errorDescription);
        return;
    }
    m_Ad = response.creative;
    m_Expiry = std::make_shared<int>(0);
    std::weak_ptr<int> expiry = m_Expiry;
    RunLoop::Main().PerformAfterDelay(
        [this, expiry] {
            if (!expiry.expired())
                Expire();
        },
        AdService::Shared().GetInterstitialLifetime());
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdDidLoad(*this);
}

bool ADInterstitialAd::PresentFromViewController(UIViewController& presenter)
{
    if (!m_Ad || m_Presenter != nullptr)
        return false;
    m_Expiry.reset();
    m_Presenter = &presenter;
    if (UIView* covered = presenter.GetView())
        m_Controller.view.SetFrame(covered->GetFrame());
    presenter.ViewWillDisappear(false);
    presenter.PresentViewController(&m_Controller);
    presenter.ViewDidDisappear(false);
    return true;
}

bool ADInterstitialAd::Tap()
{
    if (m_Presenter == nullptr)
        return false;
    return m_Delegate == nullptr || m_Delegate->InterstitialAdActionShouldBegin(*this, m_Ad->leavesApplication);
}

void ADInterstitialAd::Close()
{
    if (m_Presenter == nullptr)
        return;
    UIViewController* presenter = m_Presenter;
    m_Presenter = nullptr;
    m_Ad.reset();
    presenter->ViewWillAppear(false);
    presenter->DismissViewController();
    presenter->ViewDidAppear(false);
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdActionDidFinish(*this);
}

void ADInterstitialAd::Expire()
{
    if (!m_Ad || m_Presenter != nullptr)
        return;
    m_Ad.reset();
    m_Expiry.reset();
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdDidUnload(*this);
}
