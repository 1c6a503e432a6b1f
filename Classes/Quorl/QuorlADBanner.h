#pragma once
#include <cstdint>

#include "Classes/UI/OrientationSupport.h"
#include "Platform/Ads/ADBannerView.h"

// An ad banner on a parent view, placed by a layout code and kept placed across rotations. The
// layout code -1 is manual (the centre comes from the user's point); otherwise bits 0-1 give the
// vertical place and bits 2-3 the horizontal one, each 0 top/left, 1 bottom/right, 2 centre,
// 3 manual. A banner (ad type 0) reads only bit 0 and is always centred across; a medium rectangle
// (type 1) reads both. A banner not shown waits below its parent's bottom edge.
class QuorlADBanner : public ADBannerViewDelegate, public ViewEventListener
{
public:
    static constexpr int32_t kManualLayout = -1;

    QuorlADBanner(UIView& parent, int32_t layout, ADAdType type = ADAdTypeBanner);
    ~QuorlADBanner() override;
    QuorlADBanner(const QuorlADBanner&) = delete;
    QuorlADBanner& operator=(const QuorlADBanner&) = delete;

    ADBannerView& GetView() { return m_View; }
    bool IsAdVisible() const { return m_ShowingBanner; }
    int32_t GetLayout() const { return m_BannerLayout; }
    CGPoint GetUserLayoutCenter() const { return m_UserLayoutCenter; }

    void LayoutBanner(int32_t layout);
    void PositionForUserLayout(CGPoint center);
    void ShowBanner(bool show);
    void LayoutBannerImpl();
    float LayoutXImpl(const UIView& parent) const;
    float LayoutYImpl(const UIView& parent) const;

    void InterfaceWillChangeOrientation() override;
    void InterfaceDidChangeOrientation() override;

    bool BannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(ADBannerView& banner) override;
    void BannerViewDidLoadAd(ADBannerView& banner) override;
    void BannerViewDidFailToReceiveAd(ADBannerView& banner, const std::string& errorDescription) override;

private:
    ADBannerView m_View;
    CGPoint m_UserLayoutCenter{};
    int32_t m_BannerLayout = 0;
    bool m_ShowingBanner = false;
};
