/*
 * Gives scripts a full-screen platform ad by wrapping one opaque native handle. New creates the
 * native ad and keeps its handle, which the loaded query, Show and ReloadAd pass to engine
 * functions found by signature, and Finalize gives it up for destruction. The loaded and viewed
 * events belong to the class rather than to one ad: handlers gather in two static delegate fields,
 * which the Fire methods raise. RegisterADInterstitialAdClasses makes all of this visible to
 * scripts.
 */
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
// Keeps the handle directly behind the object header; a new field placed before it fails the build
// here.
static_assert(offsetof(ADInterstitialAd, interstitialView) == sizeof(VObject), "the interstitial's handle is the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(void*)> s_DestroyInterstitial("QuorlEngine.iOS.ADInterstitialAd::Native_DestroyInterstitial(System.IntPtr)");
// The function pointer type and the text describe the same parameters and must change together,
// because the compiler checks only the first.
Vaxo::InternalCall<void* (*)(bool)> s_CreateInterstitial("QuorlEngine.iOS.ADInterstitialAd::Native_CreateInterstitial(System.Boolean)");
Vaxo::InternalCall<bool (*)()> s_InterstitialAvailable("QuorlEngine.iOS.ADInterstitialAd::Native_InterstitialAvailable()");
Vaxo::InternalCall<bool (*)(void*)> s_InterstitialAdLoaded("QuorlEngine.iOS.ADInterstitialAd::Native_InterstitialAdLoaded(System.IntPtr)");
Vaxo::InternalCall<void (*)(void*)> s_ShowInterstitial("QuorlEngine.iOS.ADInterstitialAd::Native_ShowInterstitial(System.IntPtr)");
Vaxo::InternalCall<void (*)(void*)> s_ReloadInterstitial("QuorlEngine.iOS.ADInterstitialAd::Native_ReloadInterstitial(System.IntPtr)");
}

// Without an argument, auto-reload is off, so a further ad has to be requested through ReloadAd.
ADInterstitialAd* ADInterstitialAd::New() { return New(false); }

ADInterstitialAd* ADInterstitialAd::New(bool autoReload)
{
    auto* ad = static_cast<ADInterstitialAd*>(Vaxo::NewObject(VClassOf<ADInterstitialAd>::Get()));
    // The native call knows nothing of the script object, so the handle has to be stored here for
    // the later calls and the finalizer to find it.
    ad->interstitialView = Native_CreateInterstitial(autoReload);
    return ad;
}

void* ADInterstitialAd::Native_CreateInterstitial(bool autoReload) { return s_CreateInterstitial.Get()(autoReload); }
// Static and without a handle: it asks about the platform, not about one ad, and can be called
// before an ad is created.
bool ADInterstitialAd::get_isAvailable() { return s_InterstitialAvailable.Get()(); }
bool ADInterstitialAd::get_loaded() { return s_InterstitialAdLoaded.Get()(interstitialView); }
// Forwards the handle without consulting get_loaded, so a script that wants to know whether an ad
// is ready asks that first.
void ADInterstitialAd::Show() { s_ShowInterstitial.Get()(interstitialView); }
void ADInterstitialAd::ReloadAd() { s_ReloadInterstitial.Get()(interstitialView); }

// Null until the first handler is added. The slots outlive every single ad, so handlers remain
// until they are removed explicitly.
InterstitialWasLoadedDelegate* ADInterstitialAd::onInterstitialWasLoaded = nullptr;
InterstitialWasViewedDelegate* ADInterstitialAd::onInterstitialWasViewed = nullptr;

void ADInterstitialAd::add_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler) { AddEventHandler(onInterstitialWasLoaded, handler); }
void ADInterstitialAd::remove_onInterstitialWasLoaded(InterstitialWasLoadedDelegate* handler) { RemoveEventHandler(onInterstitialWasLoaded, handler); }
void ADInterstitialAd::add_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler) { AddEventHandler(onInterstitialWasViewed, handler); }
void ADInterstitialAd::remove_onInterstitialWasViewed(InterstitialWasViewedDelegate* handler) { RemoveEventHandler(onInterstitialWasViewed, handler); }

void ADInterstitialAd::Native_DestroyInterstitial(void* view) { s_DestroyInterstitial.Get()(view); }

void ADInterstitialAd::Finalize()
{
    // Capturing the object means interstitialView is read when the release step runs, not when the
    // lambda is made.
    FinalizeNativeBacked(this, [this] { Native_DestroyInterstitial(interstitialView); });
}

// Carries no argument, so handlers cannot tell from the event which ad it concerns.
void ADInterstitialAd::FireInterstitialWasLoaded() { RaiseEvent(onInterstitialWasLoaded); }
void ADInterstitialAd::FireInterstitialWasViewed() { RaiseEvent(onInterstitialWasViewed); }

void RegisterADInterstitialAdClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.iOS";
    // New is overloaded, so its address alone is ambiguous; each cast selects one overload. Both
    // are registered under the same name and differ only in their parameters.
    Vaxo::Class<ADInterstitialAd>(image, kNamespace, "ADInterstitialAd")
        .Field<&ADInterstitialAd::interstitialView>("interstitialView", kVFieldAttrPrivate)
        .Method<static_cast<ADInterstitialAd* (*)()>(&ADInterstitialAd::New)>("New")
        .Method<static_cast<ADInterstitialAd* (*)(bool)>(&ADInterstitialAd::New)>("New")
        .Method<&ADInterstitialAd::get_isAvailable>("get_isAvailable")
        .Method<&ADInterstitialAd::get_loaded>("get_loaded")
        .Method<&ADInterstitialAd::Show>("Show")
        .Method<&ADInterstitialAd::ReloadAd>("ReloadAd")
        .Method<&ADInterstitialAd::Native_CreateInterstitial>("Native_CreateInterstitial")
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
    // Declared at namespace level in C++, yet nested in ADInterstitialAd for scripts.
    Vaxo::Delegate<InterstitialWasLoadedDelegate>(image, kNamespace, "InterstitialWasLoadedDelegate").NestedIn<ADInterstitialAd>();
    Vaxo::Delegate<InterstitialWasViewedDelegate>(image, kNamespace, "InterstitialWasViewedDelegate").NestedIn<ADInterstitialAd>();
}
}
