/*
 * Turns the ad views among a game view's subviews into flat pictures the engine can draw. Each
 * picture holds an image path, a colour and a rectangle given as fractions of the view's size.
 * Entries are appended in subview order, so later ones lie over earlier ones, and the caller's
 * list is not cleared first.
 */
#include "Classes/Quorl/AdViewOverlays.h"

#include <string>

#include "Classes/ShellViewAccess.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/Ads/ADBannerView.h"

namespace
{
bool LiesInside(const CGRect& frame, CGSize size)
{
    // The comparisons are strict, so a frame that only touches an edge is outside: in a view 480
    // high, y = 480 fails and y = 479 passes.
    return frame.origin.x < size.width && frame.origin.y < size.height && frame.origin.x + frame.size.width > 0.0f &&
           frame.origin.y + frame.size.height > 0.0f;
}

ShellViewOverlay OverlayOf(const std::string& imagePath, const UIColor& colour, const CGRect& frame, CGSize size)
{
    ShellViewOverlay overlay;
    overlay.imagePath = imagePath;
    overlay.colour[0] = colour.red;
    overlay.colour[1] = colour.green;
    overlay.colour[2] = colour.blue;
    overlay.colour[3] = colour.alpha;
    // For a 320 x 50 frame at (0, 430) in a 320 x 480 view the rectangle is about {0, 0.896, 1,
    // 0.104}. The caller has already ruled out a zero size.
    overlay.rect[0] = frame.origin.x / size.width;
    overlay.rect[1] = frame.origin.y / size.height;
    overlay.rect[2] = frame.size.width / size.width;
    overlay.rect[3] = frame.size.height / size.height;
    return overlay;
}

ShellViewOverlay OverlayOf(const AdCreative& ad, const CGRect& frame, CGSize size)
{
    return OverlayOf(ad.imagePath, ad.colour, frame, size);
}

CGRect Inset(const CGRect& rect, float by)
{
    return CGRect{{rect.origin.x + by, rect.origin.y + by}, {rect.size.width - 2.0f * by, rect.size.height - 2.0f * by}};
}

// The ad's page fills its frame; its close control is a dark square with a light centre.
void AddActionPageOverlays(const ADActionPageView& page, CGSize size, std::vector<ShellViewOverlay>& overlays)
{
    const CGRect pageFrame = page.GetFrame();
    overlays.push_back(OverlayOf(page.GetAd(), pageFrame, size));
    CGRect control = page.GetCloseControlFrame();
    // The close control's frame is relative to the page, so the page's origin is added to place it
    // in the game view.
    control.origin.x += pageFrame.origin.x;
    control.origin.y += pageFrame.origin.y;
    overlays.push_back(OverlayOf({}, UIColor{0.1f, 0.1f, 0.1f, 0.9f}, control, size));
    // An inset of 0.3 of the width on each side leaves 40 percent: a 30-point control gets a
    // 12-point centre.
    overlays.push_back(OverlayOf({}, UIColor{0.95f, 0.95f, 0.95f, 1.0f}, Inset(control, control.size.width * 0.3f), size));
}
}

void CollectAdOverlays(const UIView& gameView, std::vector<ShellViewOverlay>& overlays)
{
    const CGSize size = gameView.GetBounds().size;
    if (size.width <= 0.0f || size.height <= 0.0f)
        return;
    for (const UIView* view : gameView.GetSubviews())
    {
        if (const auto* page = dynamic_cast<const ADActionPageView*>(view))
        {
            AddActionPageOverlays(*page, size, overlays);
            continue;
        }
        const auto* banner = dynamic_cast<const ADBannerView*>(view);
        if (banner == nullptr || banner->IsHidden() || banner->GetAd() == nullptr || !LiesInside(banner->GetFrame(), size))
            continue;
        overlays.push_back(OverlayOf(*banner->GetAd(), banner->GetFrame(), size));
    }
}

void CollectMainViewAdOverlays(std::vector<ShellViewOverlay>& overlays)
{
    if (const QuorlView* view = GetMainView())
        CollectAdOverlays(*view, overlays);
}
