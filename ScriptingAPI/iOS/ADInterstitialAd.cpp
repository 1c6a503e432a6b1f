#include "ScriptingAPI/iOS/ADInterstitialAd.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace QuorlEngine::iOS
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ADInterstitialAd, interstitialView) == sizeof(VObject), "the interstitial's handle is the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(void*)> s_DestroyInterstitial("QuorlEngine.iOS.ADInterstitialAd::Native_DestroyInterstitial(System.IntPtr)");
}

InterstitialWasLoadedDelegate* ADInterstitialAd::onInterstitialWasLoaded = nullptr;
InterstitialWasViewedDelegate* ADInterstitialAd::onInterstitialWasViewed = nullptr;

void ADInterstitialAd::add_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler) { AddEventHandler(onInterstitialWasLoaded, handler); }
void ADInterstitialAd::remove_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler) { RemoveEventHandler(onInterstitialWasLoaded, handler); }
void ADInterstitialAd::add_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler) { AddEventHandler(onInterstitialWasViewed, handler); }
void ADInterstitialAd::remove_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler) { RemoveEventHandler(onInterstitialWasViewed, handler); }

void ADInterstitialAd::Native_DestroyInterstitial(void* view) { s_DestroyInterstitial.Get()(view); }

void ADInterstitialAd::Finalize()
{
    FinalizeNativeBacked(this, [this] { Native_DestroyInterstitial(interstitialView); });
}

void ADInterstitialAd::FireInterstitialWasLoaded() { RaiseEvent(onInterstitialWasLoaded); }
void ADInterstitialAd::FireInterstitialWasViewed() { RaiseEvent(onInterstitialWasViewed); }

void RegisterADInterstitialAdClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.iOS";
    Vaxo::Class<ADInterstitialAd>(image, kNamespace, "ADInterstitialAd")
        .Field<&ADInterstitialAd::interstitialView>("interstitialView", kVFieldAttrPrivate)
        .StaticField<&ADInterstitialAd::onInterstitialWasLoaded>("onInterstitialWasLoaded", kVFieldAttrPrivate)
        .StaticField<&ADInterstitialAd::onInterstitialWasViewed>("onInterstitialWasViewed", kVFieldAttrPrivate)
        .Method<&ADInterstitialAd::add_onInterstitialWasLoaded>("add_onInterstitialWasLoaded")
        .Method<&ADInterstitialAd::remove_onInterstitialWasLoaded>("remove_onInterstitialWasLoaded")
        .Method<&ADInterstitialAd::add_onInterstitialWasViewed>("add_onInterstitialWasViewed")
        .Method<&ADInterstitialAd::remove_onInterstitialWasViewed>("remove_onInterstitialWasViewed")
        .Method<&ADInterstitialAd::Native_DestroyInterstitial>("Native_DestroyInterstitial")
        .Override<&ADInterstitialAd::Finalize>("Finalize")
        .Method<&ADInterstitialAd::FireInterstitialWasLoaded>("FireInterstitialWasLoaded")
        .Method<&ADInterstitialAd::FireInterstitialWasViewed>("FireInterstitialWasViewed");
    Vaxo::Delegate<InterstitialWasLoadedDelegate>(image, kNamespace, "InterstitialWasLoadedDelegate").NestedIn<ADInterstitialAd>();
    Vaxo::Delegate<InterstitialWasViewedDelegate>(image, kNamespace, "InterstitialWasViewedDelegate").NestedIn<ADInterstitialAd>();
}
}
