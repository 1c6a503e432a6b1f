#pragma once
#include <memory>

#include "Classes/UI/OrientationSupport.h"
#include "Platform/Ads/ADInterstitialAd.h"

// A full-screen ad presented from a view controller: it starts loading when made, pauses the
// engine while it covers the game's view, and loads a new ad when the shown one was closed (with
// auto-reload), when the loaded one expired (with auto-reload) and after a failure (always).
class QuorlInterstitialAd : public ADInterstitialAdDelegate, public ViewEventListener
{
public:
    QuorlInterstitialAd(UIViewController& presentController, bool autoReload);
    ~QuorlInterstitialAd() override;
    QuorlInterstitialAd(const QuorlInterstitialAd&) = delete;
    QuorlInterstitialAd& operator=(const QuorlInterstitialAd&) = delete;

    // Null between an unload and the next load.
    ADInterstitialAd* GetInterstitial() const { return m_Interstitial.get(); }
    bool DidShowAd() const { return m_DidShowAd; }

    void Show();
    void ReloadAD();

    void ViewDidDisappear() override;
    void ViewWillAppear() override;

    bool InterstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) override;
    void InterstitialAdActionDidFinish(ADInterstitialAd& ad) override;
    void InterstitialAdDidLoad(ADInterstitialAd& ad) override;
    void InterstitialAdDidUnload(ADInterstitialAd& ad) override;
    void InterstitialAdDidFail(ADInterstitialAd& ad, const std::string& errorDescription) override;

private:
    void LoadAD();
    void UnloadAD();
    void HandleReloadAD();

    std::unique_ptr<ADInterstitialAd> m_Interstitial;
    UIViewController* m_PresentController;
    bool m_AutoReload;
    bool m_DidShowAd = false;
    // Work queued on the run loop does nothing once this object is gone.
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
};
