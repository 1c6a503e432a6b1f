#pragma once

// Platform callbacks (display changes, ads, application pause and resume) arrive outside the
// frame, where scripts must not run. They only raise a flag here; once per frame the player loop
// turns every raised flag into one script call and lowers it. Raising a flag twice between frames
// gives one call. Main thread only.
class DisplayManager;
class ADBannerView;
class ADInterstitialAd;

// Each raiser answers its argument unchanged, so the shell can call it in passing.
DisplayManager* RaiseDisplaysChanged(DisplayManager* displayManager);
ADBannerView* RaiseBannerClicked(ADBannerView* banner);
ADBannerView* RaiseBannerLoaded(ADBannerView* banner);
ADBannerView* RaiseBannerFailed(ADBannerView* banner);
ADInterstitialAd* RaiseInterstitialLoaded(ADInterstitialAd* interstitial);
ADInterstitialAd* RaiseInterstitialViewed(ADInterstitialAd* interstitial);
void RaisePendingRequest();
void RaiseApplicationPaused();
void RaiseApplicationResumed();

// The completion of a request the shell left pending; installed by its owner.
using PendingRequestCompletion = void (*)();
void SetPendingRequestCompletion(PendingRequestCompletion completion);

// In this order: the six script events, the pending request, OnApplicationPause(true), then
// OnApplicationPause(false).
void DispatchDeferredScriptCallbacks();
