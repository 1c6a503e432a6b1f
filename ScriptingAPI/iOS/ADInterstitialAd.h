#pragma once
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine::iOS
{
struct InterstitialWasLoadedDelegate : VDelegate
{
    using Signature = void();
};
struct InterstitialWasViewedDelegate : VDelegate
{
    using Signature = void();
};

// QuorlEngine.iOS.ADInterstitialAd: a platform full-screen ad, with static events that the engine
// raises once per frame from the player loop.
struct ADInterstitialAd : VObject
{
    void* interstitialView;

    static InterstitialWasLoadedDelegate* onInterstitialWasLoaded;
    static InterstitialWasViewedDelegate* onInterstitialWasViewed;

    static void add_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler);
    static void remove_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler);
    static void add_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler);
    static void remove_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler);

    // A null handle releases nothing.
    static void Native_DestroyInterstitial(void* view);
    void Finalize();

    // Called by the engine through the class table.
    static void FireInterstitialWasLoaded();
    static void FireInterstitialWasViewed();
};

void RegisterADInterstitialAdClasses(const char* image);
}
