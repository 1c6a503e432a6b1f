#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Platform/Ads/AdService.h"
#include "Platform/App/UIView.h"
#include "Platform/App/UIViewController.h"

class ADInterstitialAd;

// What a full-screen ad tells its owner, on the main thread.
class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() = default;
    // The user tapped the presented ad; answering false cancels its action.
    virtual bool InterstitialAdActionShouldBegin(ADInterstitialAd&, bool /*willLeaveApplication*/) { return true; }
    // The presented ad was closed.
    virtual void InterstitialAdActionDidFinish(ADInterstitialAd&) {}
    virtual void InterstitialAdDidLoad(ADInterstitialAd&) {}
    // The loaded ad expired unshown and can no longer be presented.
    virtual void InterstitialAdDidUnload(ADInterstitialAd&) {}
    virtual void InterstitialAdDidFail(ADInterstitialAd&, const std::string& /*errorDescription*/) {}
};

// A full-screen ad of the device's ad network: it asks for its ad when made; once loaded it can be
// presented over a view controller, whose view disappears until the user closes the ad. A loaded
// ad left unshown expires after the service's interstitial lifetime.
class ADInterstitialAd
{
public:
    ADInterstitialAd();
    ~ADInterstitialAd();
    ADInterstitialAd(const ADInterstitialAd&) = delete;
    ADInterstitialAd& operator=(const ADInterstitialAd&) = delete;

    void SetDelegate(ADInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    ADInterstitialAdDelegate* GetDelegate() const { return m_Delegate; }

    bool IsLoaded() const { return m_Ad.has_value(); }
    const AdCreative* GetAd() const { return m_Ad ? &*m_Ad : nullptr; }
    bool IsPresented() const { return m_Presenter != nullptr; }
    // The view that covers the presenter's while presented.
    UIView& GetView() { return m_Controller.view; }

    // False when no ad is loaded or one is already presented.
    bool PresentFromViewController(UIViewController& presenter);
    // The user's tap on the presented ad; answers whether an action began.
    bool Tap();
    // The user closed the presented ad: the presenter's view returns, then the action finishes.
    void Close();
    // The network withdrew the ad before it was shown.
    void Expire();

private:
    // The full-screen page, presented as a controller of its own.
    struct PageController : UIViewController
    {
        PageController() { SetView(&view); }
        UIView view;
    };

    void ReceiveResponse(const AdResponse& response);

    ADInterstitialAdDelegate* m_Delegate = nullptr;
    std::optional<AdCreative> m_Ad;
    PageController m_Controller;
    UIViewController* m_Presenter = nullptr;
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
    // Each load gets its own expiry; a newer load or a presentation makes the older one harmless.
    std::shared_ptr<int> m_Expiry;
};
