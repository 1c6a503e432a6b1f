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

    // A full-screen ad presented from the game's view controller, loading at once. With
    // auto-reload a new ad loads after the shown one was closed and when a loaded one expires.
    // Without a running application it has no native side and never loads.
    static ADInterstitialAd* New();
    static ADInterstitialAd* New(bool autoReload);
    static bool get_isAvailable();
    bool get_loaded();
    // Covers the game with the loaded ad; the game is paused until the user closes it.
    void Show();
    void ReloadAd();

    static InterstitialWasLoadedDelegate* onInterstitialWasLoaded;
    static InterstitialWasViewedDelegate* onInterstitialWasViewed;

    static void add_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler);
    static void remove_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler);
    static void add_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler);
    static void remove_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler);

    // A null handle releases nothing.
    static void Native_DestroyInterstitial(void* view);
    // The other internal calls behind the members above.
    static void* Native_CreateInterstitial(bool autoReload);
    void Finalize();

    // Called by the engine through the class table.
    static void FireInterstitialWasLoaded();
    static void FireInterstitialWasViewed();
};

void RegisterADInterstitialAdClasses(const char* image);
}
