#include "Classes/Quorl/AdViewOverlays.h"

#include "Classes/ShellViewAccess.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/Ads/ADBannerView.h"

namespace
{
bool LiesInside(const CGRect& frame, CGSize size)
{
    return frame.origin.x < size.width && frame.origin.y < size.height && frame.origin.x + frame.size.width > 0.0f &&
           frame.origin.y + frame.size.height > 0.0f;
}

ShellViewOverlay OverlayOf(const AdCreative& ad, const CGRect& frame, CGSize size)
{
    ShellViewOverlay overlay;
    overlay.imagePath = ad.imagePath;
    overlay.colour[0] = ad.colour.red;
    overlay.colour[1] = ad.colour.green;
    overlay.colour[2] = ad.colour.blue;
    overlay.colour[3] = ad.colour.alpha;
    overlay.rect[0] = frame.origin.x / size.width;
    overlay.rect[1] = frame.origin.y / size.height;
    overlay.rect[2] = frame.size.width / size.width;
    overlay.rect[3] = frame.size.height / size.height;
    return overlay;
}
}

void CollectAdOverlays(const UIView& gameView, std::vector<ShellViewOverlay>& overlays)
{
    const CGSize size = gameView.GetBounds().size;
    if (size.width <= 0.0f || size.height <= 0.0f)
        return;
    for (const UIView* view : gameView.GetSubviews())
    {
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
