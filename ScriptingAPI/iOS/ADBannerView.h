#pragma once
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine::iOS
{
struct BannerWasClickedDelegate : VDelegate
{
    using Signature = void();
};
struct BannerWasLoadedDelegate : VDelegate
{
    using Signature = void();
};
struct BannerFailedToLoadDelegate : VDelegate
{
    using Signature = void();
};

// QuorlEngine.iOS.ADBannerView: a platform ad banner. Its events are static: the platform does not
// say which banner reported, and the engine raises them once per frame from the player loop.
struct ADBannerView : VObject
{
    void* _bannerView;

    static BannerWasClickedDelegate* onBannerWasClicked;
    static BannerWasLoadedDelegate* onBannerWasLoaded;
    static BannerFailedToLoadDelegate* onBannerFailedToLoad;

    static void add_onBannerWasClicked(BannerWasClickedDelegate* handler);
    static void remove_onBannerWasClicked(BannerWasClickedDelegate* handler);
    static void add_onBannerWasLoaded(BannerWasLoadedDelegate* handler);
    static void remove_onBannerWasLoaded(BannerWasLoadedDelegate* handler);
    static void add_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler);
    static void remove_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler);

    static void Native_DestroyBanner(void* view);
    void Finalize();

    // Called by the engine through the class table.
    static void FireBannerWasClicked();
    static void FireBannerWasLoaded();
    static void FireBannerFailedToLoad();
};

void RegisterADBannerViewClasses(const char* image);
}
