/*
 * Gives scripts a set of plain functions to create, query, show and destroy ads, and registers
 * them under the names by which scripts call them. A create function returns a raw pointer as an
 * opaque handle; the script side passes it back to the other functions, which cast it and forward
 * to the ad object, and ends its life with the matching destroy function. A null handle gives
 * false, zero or no action. RegisterAdScriptBindings has to run before scripts can reach these
 * functions.
 */
#include "Classes/Quorl/AdScriptBindings.h"

#include "Classes/Quorl/QuorlADBanner.h"
#include "Classes/Quorl/QuorlInterstitialAd.h"
#include "Classes/ShellViewAccess.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/App/RunLoop.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/InternalCallRegistration.h"

namespace
{
// Ads live on the main thread; a release from the collector's thread is carried there.
template<class Ad>
void ReleaseOnMainThread(Ad* ad)
{
    if (ad == nullptr)
        return;
    // On the main thread the ad is gone when this returns. From another thread the closure carries
    // only the pointer, so the object lives on until the main loop runs it. In either case the
    // handle must not be used after the destroy call.
    if (CurrentThread::IsMainThread())
        delete ad;
    else
        RunLoop::Main().PerformOnLoopThread([ad] { delete ad; });
}

// Scripts send a plain integer; testing it here keeps values outside the two accepted types from
// being cast to ADAdType.
bool IsAdType(int32_t type) { return type == ADAdTypeBanner || type == ADAdTypeMediumRectangle; }

// The cast is unchecked, so the handle must come from CreateBanner. Since void* carries no type,
// using an interstitial handle here would be undefined behaviour.
QuorlADBanner* AsBanner(void* handle) { return static_cast<QuorlADBanner*>(handle); }
QuorlInterstitialAd* AsInterstitial(void* handle) { return static_cast<QuorlInterstitialAd*>(handle); }
}

namespace AdScriptBindings
{
// Null without a running application's main view, or for an unknown ad type.
void* CreateBanner(int32_t type, int32_t layout)
{
    QuorlView* parent = GetMainView();
    if (parent == nullptr || !IsAdType(type))
        return nullptr;
    return new QuorlADBanner(*parent, layout, static_cast<ADAdType>(type));
}

void DestroyBanner(void* banner) { ReleaseOnMainThread(AsBanner(banner)); }
// Uses the same type test as CreateBanner but not its view check, so a type can be available while
// CreateBanner still returns null.
bool IsBannerTypeAvailable(int32_t type) { return IsAdType(type); }
bool IsBannerLoaded(void* banner) { return banner != nullptr && AsBanner(banner)->GetView().IsBannerLoaded(); }
bool IsBannerVisible(void* banner) { return banner != nullptr && AsBanner(banner)->IsAdVisible(); }

void ShowBanner(void* banner, bool show)
{
    if (banner != nullptr)
        AsBanner(banner)->ShowBanner(show);
}

int32_t GetBannerLayout(void* banner) { return banner != nullptr ? AsBanner(banner)->GetLayout() : 0; }

void LayoutBanner(void* banner, int32_t layout)
{
    if (banner != nullptr)
        AsBanner(banner)->LayoutBanner(layout);
}

// The banner's centre in the main view's points.
void GetBannerPosition(void* banner, Vector2f* position)
{
    // A null banner gives an all-zero frame and so the point (0, 0). With origin (0, 430) and size
    // 320 x 50 the result is (160, 455).
    const CGRect frame = banner != nullptr ? AsBanner(banner)->GetView().GetFrame() : CGRect{};
    *position = Vector2f(frame.origin.x + frame.size.width / 2.0f, frame.origin.y + frame.size.height / 2.0f);
}

// Places the centre for manual layout codes.
void MoveBanner(void* banner, const Vector2f* position)
{
    if (banner != nullptr)
        AsBanner(banner)->PositionForUserLayout(CGPoint{position->x, position->y});
}

void GetBannerSize(void* banner, Vector2f* size)
{
    const CGRect frame = banner != nullptr ? AsBanner(banner)->GetView().GetFrame() : CGRect{};
    *size = Vector2f(frame.size.width, frame.size.height);
}

// Null without a running application's root view controller.
void* CreateInterstitial(bool autoReload)
{
    UIViewController* controller = GetRootViewController();
    return controller != nullptr ? new QuorlInterstitialAd(*controller, autoReload) : nullptr;
}

void DestroyInterstitial(void* interstitial) { ReleaseOnMainThread(AsInterstitial(interstitial)); }
bool IsInterstitialAvailable() { return true; }

bool IsInterstitialLoaded(void* interstitial)
{
    // Two things can be absent, the handle and the ad object inside it; either one gives false.
    const ADInterstitialAd* ad = interstitial != nullptr ? AsInterstitial(interstitial)->GetInterstitial() : nullptr;
    return ad != nullptr && ad->IsLoaded();
}

void ShowInterstitial(void* interstitial)
{
    if (interstitial != nullptr)
        AsInterstitial(interstitial)->Show();
}

void ReloadInterstitial(void* interstitial)
{
    if (interstitial != nullptr)
        AsInterstitial(interstitial)->ReloadAD();
}
}

void RegisterAdScriptBindings()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    using namespace AdScriptBindings;
    // The name strings are the contract with the scripts: a function here can be renamed freely,
    // but its string has to stay as the scripts know it. The array is static so that the pointer
    // placed in the module record stays valid after this function returns.
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.iOS.ADBannerView::Native_CreateBanner", Vaxo::BodyOf(&CreateBanner)},
        {"QuorlEngine.iOS.ADBannerView::Native_DestroyBanner", Vaxo::BodyOf(&DestroyBanner)},
        {"QuorlEngine.iOS.ADBannerView::Native_BannerTypeAvailable", Vaxo::BodyOf(&IsBannerTypeAvailable)},
        {"QuorlEngine.iOS.ADBannerView::Native_BannerAdLoaded", Vaxo::BodyOf(&IsBannerLoaded)},
        {"QuorlEngine.iOS.ADBannerView::Native_BannerAdVisible", Vaxo::BodyOf(&IsBannerVisible)},
        {"QuorlEngine.iOS.ADBannerView::Native_ShowBanner", Vaxo::BodyOf(&ShowBanner)},
        {"QuorlEngine.iOS.ADBannerView::Native_GetBannerLayout", Vaxo::BodyOf(&GetBannerLayout)},
        {"QuorlEngine.iOS.ADBannerView::Native_LayoutBanner", Vaxo::BodyOf(&LayoutBanner)},
        {"QuorlEngine.iOS.ADBannerView::Native_GetBannerPosition", Vaxo::BodyOf(&GetBannerPosition)},
        {"QuorlEngine.iOS.ADBannerView::Native_MoveBanner", Vaxo::BodyOf(&MoveBanner)},
        {"QuorlEngine.iOS.ADBannerView::Native_GetBannerSize", Vaxo::BodyOf(&GetBannerSize)},
        {"QuorlEngine.iOS.ADInterstitialAd::Native_CreateInterstitial", Vaxo::BodyOf(&CreateInterstitial)},
        {"QuorlEngine.iOS.ADInterstitialAd::Native_DestroyInterstitial", Vaxo::BodyOf(&DestroyInterstitial)},
        {"QuorlEngine.iOS.ADInterstitialAd::Native_InterstitialAvailable", Vaxo::BodyOf(&IsInterstitialAvailable)},
        {"QuorlEngine.iOS.ADInterstitialAd::Native_InterstitialAdLoaded", Vaxo::BodyOf(&IsInterstitialLoaded)},
        {"QuorlEngine.iOS.ADInterstitialAd::Native_ShowInterstitial", Vaxo::BodyOf(&ShowInterstitial)},
        {"QuorlEngine.iOS.ADInterstitialAd::Native_ReloadInterstitial", Vaxo::BodyOf(&ReloadInterstitial)},
    };
    AddInternalCallModule({"Ads", kCalls, sizeof(kCalls) / sizeof(kCalls[0])});
}
