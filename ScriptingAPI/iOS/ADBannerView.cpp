#include "ScriptingAPI/iOS/ADBannerView.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace QuorlEngine::iOS
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ADBannerView, _bannerView) == sizeof(VObject), "the banner's handle is the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(void*)> s_DestroyBanner("QuorlEngine.iOS.ADBannerView::Native_DestroyBanner(System.IntPtr)");
}

BannerWasClickedDelegate* ADBannerView::onBannerWasClicked = nullptr;
BannerWasLoadedDelegate* ADBannerView::onBannerWasLoaded = nullptr;
BannerFailedToLoadDelegate* ADBannerView::onBannerFailedToLoad = nullptr;

void ADBannerView::add_onBannerWasClicked(BannerWasClickedDelegate* handler) { AddEventHandler(onBannerWasClicked, handler); }
void ADBannerView::remove_onBannerWasClicked(BannerWasClickedDelegate* handler) { RemoveEventHandler(onBannerWasClicked, handler); }
void ADBannerView::add_onBannerWasLoaded(BannerWasLoadedDelegate* handler) { AddEventHandler(onBannerWasLoaded, handler); }
void ADBannerView::remove_onBannerWasLoaded(BannerWasLoadedDelegate* handler) { RemoveEventHandler(onBannerWasLoaded, handler); }
void ADBannerView::add_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler) { AddEventHandler(onBannerFailedToLoad, handler); }
void ADBannerView::remove_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler) { RemoveEventHandler(onBannerFailedToLoad, handler); }

void ADBannerView::Native_DestroyBanner(void* view) { s_DestroyBanner.Get()(view); }

void ADBannerView::Finalize()
{
    FinalizeNativeBacked(this, [this] { Native_DestroyBanner(_bannerView); });
}

void ADBannerView::FireBannerWasClicked() { RaiseEvent(onBannerWasClicked); }
void ADBannerView::FireBannerWasLoaded() { RaiseEvent(onBannerWasLoaded); }
void ADBannerView::FireBannerFailedToLoad() { RaiseEvent(onBannerFailedToLoad); }

void RegisterADBannerViewClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.iOS";
    Vaxo::Class<ADBannerView>(image, kNamespace, "ADBannerView")
        .Field<&ADBannerView::_bannerView>("_bannerView", kVFieldAttrPrivate)
        .StaticField<&ADBannerView::onBannerWasClicked>("onBannerWasClicked", kVFieldAttrPrivate)
        .StaticField<&ADBannerView::onBannerWasLoaded>("onBannerWasLoaded", kVFieldAttrPrivate)
        .StaticField<&ADBannerView::onBannerFailedToLoad>("onBannerFailedToLoad", kVFieldAttrPrivate)
        .Method<&ADBannerView::add_onBannerWasClicked>("add_onBannerWasClicked")
        .Method<&ADBannerView::remove_onBannerWasClicked>("remove_onBannerWasClicked")
        .Method<&ADBannerView::add_onBannerWasLoaded>("add_onBannerWasLoaded")
        .Method<&ADBannerView::remove_onBannerWasLoaded>("remove_onBannerWasLoaded")
        .Method<&ADBannerView::add_onBannerFailedToLoad>("add_onBannerFailedToLoad")
        .Method<&ADBannerView::remove_onBannerFailedToLoad>("remove_onBannerFailedToLoad")
        .Method<&ADBannerView::Native_DestroyBanner>("Native_DestroyBanner")
        .Override<&ADBannerView::Finalize>("Finalize")
        .Method<&ADBannerView::FireBannerWasClicked>("FireBannerWasClicked")
        .Method<&ADBannerView::FireBannerWasLoaded>("FireBannerWasLoaded")
        .Method<&ADBannerView::FireBannerFailedToLoad>("FireBannerFailedToLoad");
    Vaxo::Delegate<BannerWasClickedDelegate>(image, kNamespace, "BannerWasClickedDelegate").NestedIn<ADBannerView>();
    Vaxo::Delegate<BannerWasLoadedDelegate>(image, kNamespace, "BannerWasLoadedDelegate").NestedIn<ADBannerView>();
    Vaxo::Delegate<BannerFailedToLoadDelegate>(image, kNamespace, "BannerFailedToLoadDelegate").NestedIn<ADBannerView>();
}
}
