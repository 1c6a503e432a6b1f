/*
 * Owns at most one full-screen ad at a time and replaces it as it is closed, expires or fails.
 * Show presents the ad and starts listening to the view events, which pause the engine when the
 * game's view disappears and resume it when the view returns. That return also ends the listening,
 * so each Show registers again.
 */
#include "Classes/Quorl/QuorlInterstitialAd.h"


#include "Platform/App/RunLoop.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

QuorlInterstitialAd::QuorlInterstitialAd(UIViewController& presentController, bool autoReload)
    : m_PresentController(&presentController), m_AutoReload(autoReload)
{
    LoadAD();
}

QuorlInterstitialAd::~QuorlInterstitialAd()
{
    UnregisterViewEventListener(this);
    UnloadAD();
}

void QuorlInterstitialAd::LoadAD()
{
    UnloadAD();
    m_Interstitial = std::make_unique<ADInterstitialAd>();
    m_Interstitial->SetDelegate(this);
}

void QuorlInterstitialAd::UnloadAD()
{
    if (m_Interstitial == nullptr)
        return;
    // The delegate is cleared first, so the ad cannot call back into this object while it is
    // destroyed.
    m_Interstitial->SetDelegate(nullptr);
    m_Interstitial.reset();
}

void QuorlInterstitialAd::ReloadAD()
{
    UnloadAD();
    LoadAD();
}

// The old ad goes in either case; without auto-reload there is then none until ReloadAD is called.
void QuorlInterstitialAd::HandleReloadAD()
{
    UnloadAD();
    if (m_AutoReload)
        LoadAD();
}

void QuorlInterstitialAd::Show()
{
    RegisterViewEventListener(this);
    m_DidShowAd = true;
    if (m_Interstitial != nullptr)
        m_Interstitial->PresentFromViewController(*m_PresentController);
}

void QuorlInterstitialAd::ViewDidDisappear()
{
    ShellSetPause(true);
}

void QuorlInterstitialAd::ViewWillAppear()
{
    ShellSetPause(false);
    UnregisterViewEventListener(this);
}

bool QuorlInterstitialAd::InterstitialAdActionShouldBegin(ADInterstitialAd&, bool)
{
    ShellInterstitialActionBegins();
    return true;
}

void QuorlInterstitialAd::InterstitialAdActionDidFinish(ADInterstitialAd&)
{
    // Only the first finish after a Show leads to a reload.
    if (!m_DidShowAd)
        return;
    m_DidShowAd = false;
    // The reload waits for the run loop, so the ad is not destroyed inside its own callback. The
    // token is captured weakly, as a strong copy would keep it from ever expiring.
    std::weak_ptr<int> life = m_Life;
    RunLoop::Main().PerformAfterDelay(
        [this, life] {
            if (!life.expired())
                HandleReloadAD();
        },
        0.0);
}

void QuorlInterstitialAd::InterstitialAdDidLoad(ADInterstitialAd&)
{
    ShellInterstitialLoaded();
}

void QuorlInterstitialAd::InterstitialAdDidUnload(ADInterstitialAd&)
{
    HandleReloadAD();
}

void QuorlInterstitialAd::InterstitialAdDidFail(ADInterstitialAd&, const std::string& errorDescription)
{
    PrintConsoleError("ADInterstitialAd error: %s\n", errorDescription.c_str());
    ReloadAD();
}
