#pragma once
#include <memory>
#include <string>

#include "Platform/Ads/ADActionPageView.h"
#include "Platform/Ads/AdService.h"
#include "Platform/App/UIView.h"

class ADBannerView;

// What a banner tells its owner, on the main thread.
class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() = default;
    // The user tapped the ad; answering false cancels its action.
    virtual bool BannerViewActionShouldBegin(ADBannerView&, bool /*willLeaveApplication*/) { return true; }
    // The ad's full-screen page was closed.
    virtual void BannerViewActionDidFinish(ADBannerView&) {}
    virtual void BannerViewDidLoadAd(ADBannerView&) {}
    virtual void BannerViewDidFailToReceiveAd(ADBannerView&, const std::string& /*errorDescription*/) {}
};

// A view that shows ads of the device's ad network: it asks for its first ad when made and shows
// it once loaded. A tap on a loaded ad begins the ad's action: an action that stays in the
// application covers the banner's superview with the ad's page (ADActionPageView) until the user
// closes it; one that leaves the application ends at once (the application is left instead).
class ADBannerView : public UIView
{
public:
    static constexpr float kBannerHeight = 50.0f;
    static constexpr CGSize kMediumRectangleSize = {300.0f, 250.0f};

    explicit ADBannerView(ADAdType type);
    ~ADBannerView() override;

    ADAdType GetAdType() const { return m_Type; }
    void SetDelegate(ADBannerViewDelegate* delegate) { m_Delegate = delegate; }
    ADBannerViewDelegate* GetDelegate() const { return m_Delegate; }

    bool IsBannerLoaded() const { return m_Ad.has_value(); }
    // The ad shown; null before one loaded.
    const AdCreative* GetAd() const { return m_Ad ? &*m_Ad : nullptr; }
    bool IsBannerViewActionInProgress() const { return m_ActionInProgress; }
    // The ad's page while its action is up on a superview; null otherwise.
    const ADActionPageView* GetActionPage() const { return m_ActionInProgress ? m_Page.get() : nullptr; }

    // A banner is as wide as the space it is given; a medium rectangle has its fixed size.
    CGSize SizeThatFits(CGSize size) const;

    // Asks the network for another ad (the platform refreshes banners this way).
    void RequestAd();
    // The user's tap; answers whether an action began.
    bool Tap();
    // The user closed the ad's page.
    void CloseAction();

    // A tap on the ad, or on its page while that is up, which closes it.
    void TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches) override;

private:
    void ReceiveResponse(const AdResponse& response);
    void ShowActionPage();

    ADAdType m_Type;
    ADBannerViewDelegate* m_Delegate = nullptr;
    std::optional<AdCreative> m_Ad;
    bool m_ActionInProgress = false;
    std::unique_ptr<ADActionPageView> m_Page;
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
};
