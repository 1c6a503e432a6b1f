#pragma once
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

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
    // A strip across the screen, or a 300 x 250 rectangle.
    enum class Type : int32_t
    {
        Banner = 0,
        MediumRect = 1,
    };
    // Bits 0-1 the vertical place, bits 2-3 the horizontal one (0 top/left, 1 bottom/right,
    // 2 centre); a banner is always centred across. Manual places the centre at `position`.
    enum class Layout : int32_t
    {
        Top = 0,
        Bottom = 1,
        TopLeft = 0,
        TopRight = 4,
        TopCenter = 8,
        BottomLeft = 1,
        BottomRight = 5,
        BottomCenter = 9,
        CenterLeft = 2,
        CenterRight = 6,
        Center = 10,
        Manual = -1,
    };

    void* _bannerView;

    // A banner on the game's view, asking for its first ad at once; it stays hidden until
    // `visible` is set. Without a running application the banner has no native side and never loads.
    static ADBannerView* New(Type type, Layout layout);
    static bool IsAvailable(Type type);
    bool get_loaded();
    bool get_visible();
    void set_visible(bool value);
    Layout get_layout();
    void set_layout(Layout value);
    // The banner's centre in the game view's points; setting it places a banner of the Manual layout.
    Vector2 get_position();
    void set_position(Vector2 value);
    Vector2 get_size();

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
    // The other internal calls behind the members above.
    static void* Native_CreateBanner(int32_t type, int32_t layout);
    void Finalize();

    // Called by the engine through the class table.
    static void FireBannerWasClicked();
    static void FireBannerWasLoaded();
    static void FireBannerFailedToLoad();
};

void RegisterADBannerViewClasses(const char* image);
}
