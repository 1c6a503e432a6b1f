/*
 * Gives scripts a platform ad banner by wrapping one opaque native handle. New creates the native
 * view and stores its handle, the instance accessors pass that handle to engine functions found by
 * their script signatures, and Finalize hands it back for destruction. Events take a separate
 * path: three static delegate fields, shared by all banners, are changed by the add and remove
 * methods and raised by the Fire methods. RegisterADBannerViewClasses publishes the class, its
 * enums and its delegates under the names scripts use.
 */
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
// The compiler cannot compare the function pointer type with the signature text, so the two must
// be changed together: System.IntPtr is void*, System.Int32 is int32_t, System.Boolean is bool.
// These engine methods are static, so the handle appears as an ordinary first argument.
Vaxo::InternalCall<void (*)(void*)> s_DestroyBanner("QuorlEngine.iOS.ADBannerView::Native_DestroyBanner(System.IntPtr)");
Vaxo::InternalCall<void* (*)(int32_t, int32_t)> s_CreateBanner("QuorlEngine.iOS.ADBannerView::Native_CreateBanner(System.Int32,System.Int32)");
Vaxo::InternalCall<bool (*)(int32_t)> s_BannerTypeAvailable("QuorlEngine.iOS.ADBannerView::Native_BannerTypeAvailable(System.Int32)");
Vaxo::InternalCall<bool (*)(void*)> s_BannerAdLoaded("QuorlEngine.iOS.ADBannerView::Native_BannerAdLoaded(System.IntPtr)");
Vaxo::InternalCall<bool (*)(void*)> s_BannerAdVisible("QuorlEngine.iOS.ADBannerView::Native_BannerAdVisible(System.IntPtr)");
Vaxo::InternalCall<void (*)(void*, bool)> s_ShowBanner("QuorlEngine.iOS.ADBannerView::Native_ShowBanner(System.IntPtr,System.Boolean)");
Vaxo::InternalCall<int32_t (*)(void*)> s_GetBannerLayout("QuorlEngine.iOS.ADBannerView::Native_GetBannerLayout(System.IntPtr)");
Vaxo::InternalCall<void (*)(void*, int32_t)> s_LayoutBanner("QuorlEngine.iOS.ADBannerView::Native_LayoutBanner(System.IntPtr,System.Int32)");
// The & in the script signature marks a by-reference argument, which is a pointer here. Vectors
// cross the boundary this way in both directions, also when they are only being set.
Vaxo::InternalCall<void (*)(void*, Vector2*)> s_GetBannerPosition(
    "QuorlEngine.iOS.ADBannerView::Native_GetBannerPosition(System.IntPtr,QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(void*, Vector2*)> s_MoveBanner("QuorlEngine.iOS.ADBannerView::Native_MoveBanner(System.IntPtr,QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(void*, Vector2*)> s_GetBannerSize("QuorlEngine.iOS.ADBannerView::Native_GetBannerSize(System.IntPtr,QuorlEngine.Vector2&)");
}

// Allocates the script object first and then fills its handle, since the native side returns the
// handle rather than writing it into the object. The enums travel as plain integers: a MediumRect
// at BottomCenter is created with 1 and 9.
ADBannerView* ADBannerView::New(Type type, Layout layout)
{
    auto* banner = static_cast<ADBannerView*>(Vaxo::NewObject(VClassOf<ADBannerView>::Get()));
    banner->_bannerView = Native_CreateBanner(static_cast<int32_t>(type), static_cast<int32_t>(layout));
    return banner;
}

void* ADBannerView::Native_CreateBanner(int32_t type, int32_t layout) { return s_CreateBanner.Get()(type, layout); }
// Needs no handle, so a script can ask before it creates a banner.
bool ADBannerView::IsAvailable(Type type) { return s_BannerTypeAvailable.Get()(static_cast<int32_t>(type)); }
bool ADBannerView::get_loaded() { return s_BannerAdLoaded.Get()(_bannerView); }
bool ADBannerView::get_visible() { return s_BannerAdVisible.Get()(_bannerView); }
void ADBannerView::set_visible(bool value) { s_ShowBanner.Get()(_bannerView, value); }
// The cast is unchecked and names share numbers: Top and TopLeft are both 0, Bottom and BottomLeft
// both 1. A caller can compare the result with either name but cannot learn which one was set.
ADBannerView::Layout ADBannerView::get_layout() { return static_cast<Layout>(s_GetBannerLayout.Get()(_bannerView)); }
void ADBannerView::set_layout(Layout value) { s_LayoutBanner.Get()(_bannerView, static_cast<int32_t>(value)); }

Vector2 ADBannerView::get_position()
{
    // Value-initialised because the result comes back through the pointer; the getter then returns
    // a defined value even if the call writes nothing.
    Vector2 position{};
    s_GetBannerPosition.Get()(_bannerView, &position);
    return position;
}

// The address is that of this method's own by-value copy, so it is valid only during the call and
// nothing written through it reaches the caller.
void ADBannerView::set_position(Vector2 value) { s_MoveBanner.Get()(_bannerView, &value); }

Vector2 ADBannerView::get_size()
{
    Vector2 size{};
    s_GetBannerSize.Get()(_bannerView, &size);
    return size;
}

// One slot per event for the whole class, null until a handler is added. Finalizing a banner does
// not touch these slots, so a handler stays subscribed until it is removed, whatever happens to
// the banners.
BannerWasClickedDelegate* ADBannerView::onBannerWasClicked = nullptr;
BannerWasLoadedDelegate* ADBannerView::onBannerWasLoaded = nullptr;
BannerFailedToLoadDelegate* ADBannerView::onBannerFailedToLoad = nullptr;

// Each add and remove pair must name the same static field; otherwise a removal would search the
// wrong event and leave the handler subscribed.
void ADBannerView::add_onBannerWasClicked(BannerWasClickedDelegate* handler) { AddEventHandler(onBannerWasClicked, handler); }
void ADBannerView::remove_onBannerWasClicked(BannerWasClickedDelegate* handler) { RemoveEventHandler(onBannerWasClicked, handler); }
void ADBannerView::add_onBannerWasLoaded(BannerWasLoadedDelegate* handler) { AddEventHandler(onBannerWasLoaded, handler); }
void ADBannerView::remove_onBannerWasLoaded(BannerWasLoadedDelegate* handler) { RemoveEventHandler(onBannerWasLoaded, handler); }
void ADBannerView::add_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler) { AddEventHandler(onBannerFailedToLoad, handler); }
void ADBannerView::remove_onBannerFailedToLoad(BannerFailedToLoadDelegate* handler) { RemoveEventHandler(onBannerFailedToLoad, handler); }

void ADBannerView::Native_DestroyBanner(void* view) { s_DestroyBanner.Get()(view); }

void ADBannerView::Finalize()
{
    // Releases the handle that New stored. The lambda captures the object, not the handle, so
    // _bannerView is read when the release step runs.
    FinalizeNativeBacked(this, [this] { Native_DestroyBanner(_bannerView); });
}

// The Fire methods pass no arguments, so a handler that needs to know which banner changed has to
// query its own banners, for example through get_loaded.
void ADBannerView::FireBannerWasClicked() { RaiseEvent(onBannerWasClicked); }
void ADBannerView::FireBannerWasLoaded() { RaiseEvent(onBannerWasLoaded); }
void ADBannerView::FireBannerFailedToLoad() { RaiseEvent(onBannerFailedToLoad); }

void RegisterADBannerViewClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.iOS";
    // Scripts and the engine find members by these strings, so renaming a C++ method must not
    // change its string. The Fire methods have no caller in the C++ code here and are reached
    // through their entries in this table.
    Vaxo::Class<ADBannerView>(image, kNamespace, "ADBannerView")
        .Field<&ADBannerView::_bannerView>("_bannerView", kVFieldAttrPrivate)
        .Method<&ADBannerView::New>("New")
        .Method<&ADBannerView::IsAvailable>("IsAvailable")
        .Method<&ADBannerView::get_loaded>("get_loaded")
        .Method<&ADBannerView::get_visible>("get_visible")
        .Method<&ADBannerView::set_visible>("set_visible")
        .Method<&ADBannerView::get_layout>("get_layout")
        .Method<&ADBannerView::set_layout>("set_layout")
        .Method<&ADBannerView::get_position>("get_position")
        .Method<&ADBannerView::set_position>("set_position")
        .Method<&ADBannerView::get_size>("get_size")
        .Method<&ADBannerView::Native_CreateBanner>("Native_CreateBanner")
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
    using Layout = ADBannerView::Layout;
    Vaxo::Enum<ADBannerView::Type>(image, kNamespace, "Type")
        .Value("Banner", ADBannerView::Type::Banner).Value("MediumRect", ADBannerView::Type::MediumRect)
        .NestedIn<ADBannerView>();
    // Names with equal values are registered separately, so both Top and TopLeft resolve, each to
    // 0.
    Vaxo::Enum<Layout>(image, kNamespace, "Layout")
        .Value("Top", Layout::Top).Value("Bottom", Layout::Bottom).Value("TopLeft", Layout::TopLeft).Value("TopRight", Layout::TopRight)
        .Value("TopCenter", Layout::TopCenter).Value("BottomLeft", Layout::BottomLeft).Value("BottomRight", Layout::BottomRight)
        .Value("BottomCenter", Layout::BottomCenter).Value("CenterLeft", Layout::CenterLeft).Value("CenterRight", Layout::CenterRight)
        .Value("Center", Layout::Center).Value("Manual", Layout::Manual)
        .NestedIn<ADBannerView>();
    // The delegate types sit at namespace level in C++, but NestedIn makes them members of
    // ADBannerView for scripts.
    Vaxo::Delegate<BannerWasClickedDelegate>(image, kNamespace, "BannerWasClickedDelegate").NestedIn<ADBannerView>();
    Vaxo::Delegate<BannerWasLoadedDelegate>(image, kNamespace, "BannerWasLoadedDelegate").NestedIn<ADBannerView>();
    Vaxo::Delegate<BannerFailedToLoadDelegate>(image, kNamespace, "BannerFailedToLoadDelegate").NestedIn<ADBannerView>();
}
}
