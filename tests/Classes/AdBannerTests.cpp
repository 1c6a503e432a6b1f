/*
 * Checks how the banner and interstitial wrappers place their ads, answer loads, failures and
 * taps, and pause and resume the engine. The fixture puts a scripted ad source into the shared ad
 * service and a main loop without window events under it, so a load finishes only when a test runs
 * passes of that loop. Tests then drive the wrappers through their views and read the result from
 * frames, the player's pause state, the source's request count and the overlays collected for
 * drawing. Since the loop, the service and the pause state outlive a test, the fixture resets them
 * on both sides of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Quorl/AdViewOverlays.h"
#include "Classes/Quorl/QuorlADBanner.h"
#include "Classes/Quorl/QuorlInterstitialAd.h"
#include "Classes/UI/QuorlViewControllerBase.h"
#include "Platform/Ads/AdService.h"
#include "Platform/App/RunLoop.h"
#include "Platform/App/UITouch.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "tests/Runtime/Player/PlayerTestFakes.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
// Ads from built-in colours, or failures, answered on the next pass of the main loop.
class FixedAdSource : public AdSource
{
public:
    AdResponse Fetch(ADAdType) override
    {
        // Counted before the failure check, so failed loads show up in the tests' request totals
        // too.
        ++requests;
        if (failing)
            return AdResponse{std::nullopt, "The operation couldn't be completed"};
        return AdResponse{AdCreative{"test ad", {}, {}, false}, {}};
    }
    int requests = 0;
    // Read at each fetch, so a test can let one load succeed and make the next one fail.
    bool failing = false;
};

// The engine's pause needs the loaded build settings and the player's services.
class AdWrapperTest : public ::testing::Test, protected PlayerLoopFixtureBase
{
protected:
    void SetUp() override
    {
        RunLoop::Main().Reset();
        // Passes of the loop run what is due without waiting for window events.
        RunLoop::Main().SetEventSource([](double) {});
        // The raw pointer is taken before ownership moves to the service; tests steer the source
        // through it, and it must not be used once TearDown has replaced the source.
        auto owned = std::make_unique<FixedAdSource>();
        source = owned.get();
        AdService::Shared().SetSource(std::move(owned));
        SetPlayerPauseState(kPlayerRunning, false);
    }
    void TearDown() override
    {
        AdService::Shared().SetSource(nullptr);
        RunLoop::Main().Reset();
        RunLoop::Main().SetEventSource(nullptr);
        SetPlayerPauseState(kPlayerRunning, false);
    }
    static void RunMainLoop()
    {
        // One pass answers a load, and work queued during a pass, such as a reload, needs later
        // ones. The count is fixed rather than running until idle, so the helper also ends when
        // every failure queues another load.
        for (int pass = 0; pass < 4; ++pass)
            RunLoop::Main().RunOnce();
    }
    static CGPoint Centre(const UIView& view)
    {
        // Worked out in the parent's points from its top left corner: a 320 by 50 banner with its
        // origin at (0, 430) has its centre at (160, 455).
        const CGRect frame = view.GetFrame();
        return CGPoint{frame.origin.x + frame.size.width / 2.0f, frame.origin.y + frame.size.height / 2.0f};
    }

    TemporaryHome home;
    LoadedBuildSettings buildSettings;
    // Tests create their banners as locals, so these take their views out of the parent before it
    // is destroyed with the fixture.
    UIView parent{CGRect{{0.0f, 0.0f}, {320.0f, 480.0f}}};
    FixedAdSource* source = nullptr;
};
}

TEST_F(AdWrapperTest, LayoutCodesPlaceTheBannerOnItsParent)
{
    struct Case
    {
        ADAdType type;
        int32_t layout;
        bool shown;
        CGPoint centre;
    };
    // Neither coordinate equals one that a fixed layout gives below, so a match shows that the
    // user's point was really used on that axis.
    const CGPoint user{100.0f, 200.0f};
    // The expected centres fit a code of two 2-bit fields: the low one places the ad vertically (0
    // top, 1 bottom, 2 centre, 3 manual), the next one horizontally (0 left, 1 right, 2 centre, 3
    // manual). Code 5 is 1 + 4, bottom right: a 300 by 250 rectangle gets x = 320 - 150 = 170 and
    // y = 480 - 125 = 355. Code -1 has all bits set, so it is manual on both axes, like 15.
    const Case cases[] = {
        {ADAdTypeBanner, 1, true, {160.0f, 455.0f}},
        {ADAdTypeBanner, 1, false, {160.0f, 530.0f}},
        {ADAdTypeBanner, 0, true, {160.0f, 25.0f}},
        {ADAdTypeBanner, 5, true, {160.0f, 455.0f}},   // a banner is always centred across
        {ADAdTypeBanner, -1, true, {160.0f, 200.0f}},  // manual: the user's point only for y
        {ADAdTypeMediumRectangle, 10, true, {160.0f, 240.0f}},
        {ADAdTypeMediumRectangle, 5, true, {170.0f, 355.0f}},
        {ADAdTypeMediumRectangle, 0, true, {150.0f, 125.0f}},
        {ADAdTypeMediumRectangle, -1, true, {100.0f, 200.0f}},
        {ADAdTypeMediumRectangle, 15, true, {100.0f, 200.0f}},  // manual on both axes
    };
    for (const Case& c : cases)
    {
        QuorlADBanner banner(parent, c.layout, c.type);
        banner.PositionForUserLayout(user);
        // Shown first in every case, so the hidden case tests the move from the shown place to y =
        // 480 + 50 = 530 and not just the starting position. No loop pass runs here: placement
        // must not depend on a loaded ad.
        banner.ShowBanner(true);
        banner.ShowBanner(c.shown);
        const CGPoint centre = Centre(banner.GetView());
        EXPECT_FLOAT_EQ(centre.x, c.centre.x) << "type " << c.type << " layout " << c.layout << " shown " << c.shown;
        EXPECT_FLOAT_EQ(centre.y, c.centre.y) << "type " << c.type << " layout " << c.layout << " shown " << c.shown;
        EXPECT_EQ(banner.IsAdVisible(), c.shown);
    }
}

TEST_F(AdWrapperTest, TheBannerWaitsBelowTheParentAndLeavesItWhenDestroyed)
{
    {
        QuorlADBanner banner(parent, 1);
        EXPECT_EQ(banner.GetView().GetSuperview(), &parent);
        EXPECT_FALSE(banner.IsAdVisible());
        // Its centre waits at 530, so the top edge lies at 505, 25 points below the parent's
        // bottom edge.
        EXPECT_GT(banner.GetView().GetFrame().origin.y, 480.0f) << "out of sight below the parent";
        banner.LayoutBanner(0);
        EXPECT_EQ(banner.GetLayout(), 0);
    }
    // The banner's destructor has run at the end of the inner block, while the parent is still
    // alive to be asked.
    EXPECT_TRUE(parent.GetSubviews().empty());
}

TEST_F(AdWrapperTest, AnActionInsideTheApplicationPausesTheEngineUntilItFinishes)
{
    QuorlADBanner banner(parent, 1);
    banner.ShowBanner(true);
    RunMainLoop();
    // Asserted rather than expected, because the tap and the pause checks that follow mean nothing
    // without a loaded ad.
    ASSERT_TRUE(banner.GetView().IsBannerLoaded());
    ASSERT_TRUE(banner.GetView().Tap());
    EXPECT_EQ(GetPlayerPauseState(), kPlayerDeepPaused);
    banner.GetView().CloseAction();
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);

    // One that leaves the application leaves the pause to the application's own deactivation.
    EXPECT_TRUE(banner.BannerViewActionShouldBegin(banner.GetView(), true));
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}

TEST_F(AdWrapperTest, AFailedLoadTakesTheBannerOffScreen)
{
    // Set before the banner exists, so that its very first load fails.
    source->failing = true;
    QuorlADBanner banner(parent, 1);
    banner.ShowBanner(true);
    RunMainLoop();
    EXPECT_FALSE(banner.IsAdVisible());
    EXPECT_FLOAT_EQ(Centre(banner.GetView()).y, 530.0f);
}

TEST_F(AdWrapperTest, AShownInterstitialPausesTheGameAndReloadsWhenClosedWithAutoReload)
{
    QuorlViewControllerBase game;
    QuorlInterstitialAd interstitial(game, true);
    // Nothing has asked for an ad here: the interstitial starts loading when it is constructed.
    RunMainLoop();
    ADInterstitialAd* first = interstitial.GetInterstitial();
    ASSERT_TRUE(first != nullptr && first->IsLoaded());

    interstitial.Show();
    EXPECT_TRUE(interstitial.DidShowAd());
    EXPECT_EQ(GetPlayerPauseState(), kPlayerDeepPaused);
    first->Close();
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_EQ(interstitial.GetInterstitial(), first) << "the reload waits for the main loop";
    RunMainLoop();
    ASSERT_NE(interstitial.GetInterstitial(), nullptr);
    EXPECT_TRUE(interstitial.GetInterstitial()->IsLoaded());
    // The first load and the reload. The count is what proves a new load, since the checks above
    // would also pass if the old ad had stayed in place.
    EXPECT_EQ(source->requests, 2);
}

TEST_F(AdWrapperTest, WithoutAutoReloadAnExpiredInterstitialIsDroppedButAFailureAlwaysReloads)
{
    QuorlViewControllerBase game;
    QuorlInterstitialAd interstitial(game, false);
    RunMainLoop();
    ASSERT_NE(interstitial.GetInterstitial(), nullptr);
    interstitial.GetInterstitial()->Expire();
    // Checked without a loop pass: the expired ad is dropped at once, inside the call.
    EXPECT_EQ(interstitial.GetInterstitial(), nullptr);

    source->failing = true;
    interstitial.ReloadAD();
    // A single pass, because the source keeps failing and further passes could add failed loads.
    // The total below then holds just the first load and the one requested here.
    RunLoop::Main().RunOnce();
    EXPECT_NE(interstitial.GetInterstitial(), nullptr) << "a failure loads again whatever auto-reload says";
    EXPECT_EQ(source->requests, 2);
}

// What the engine is given to draw: a shown banner with a loaded ad, at its frame as shares of the
// parent; nothing for one still loading, one waiting below the parent, or one hidden for a rotation.
TEST_F(AdWrapperTest, OnlyAShownLoadedBannerBecomesAPictureAtItsFrame)
{
    QuorlADBanner loading(parent, 1);
    loading.ShowBanner(true);
    std::vector<ShellViewOverlay> overlays;
    CollectAdOverlays(parent, overlays);
    EXPECT_TRUE(overlays.empty()) << "no ad yet";

    RunMainLoop();
    // Never shown, but given time to load, so its place below the parent is the only thing that
    // keeps it out of the overlays.
    QuorlADBanner waiting(parent, 0);
    RunMainLoop();
    CollectAdOverlays(parent, overlays);
    ASSERT_EQ(overlays.size(), 1u) << "the banner waiting below the parent shows nothing";
    EXPECT_EQ(overlays[0].imagePath, "");
    EXPECT_FLOAT_EQ(overlays[0].rect[0], 0.0f);
    // The rectangle holds left, top, width and height as shares of the parent: the banner's top
    // edge is 480 - 50 = 430 points down.
    EXPECT_FLOAT_EQ(overlays[0].rect[1], 430.0f / 480.0f);
    EXPECT_FLOAT_EQ(overlays[0].rect[2], 1.0f);
    EXPECT_FLOAT_EQ(overlays[0].rect[3], 50.0f / 480.0f);

    loading.InterfaceWillChangeOrientation();
    // Emptied before collecting again, so the check sees only what this call adds.
    overlays.clear();
    CollectAdOverlays(parent, overlays);
    EXPECT_TRUE(overlays.empty()) << "hidden while the interface turns";
    loading.InterfaceDidChangeOrientation();
    overlays.clear();
    CollectAdOverlays(parent, overlays);
    EXPECT_EQ(overlays.size(), 1u);
}

// The tapped banner's page covers its parent in front of everything and takes the taps: one on the
// close control (the 44-point square 8 points in from the top right corner) or the back key ends
// the action and resumes the engine, one anywhere else on the page leaves both as they are.
TEST_F(AdWrapperTest, TheActionsPageCoversTheParentUntilItsCloseControlOrTheBackKeyEndsIt)
{
    struct Case
    {
        const char* what;
        // A negative x marks the back key case, and both branches on the input below test for it.
        CGPoint tap;  // no tap: the back key
        bool closes;
    };
    // On the 320-point-wide parent the control spans x from 320 - 8 - 44 = 268 to 312 and y from 8
    // to 52. The left and top edges belong to it and the bottom edge does not, so (268, 8) closes
    // while (267, 30) and (290, 52) miss by the smallest step.
    const Case cases[] = {
        {"the close control's centre", {290.0f, 30.0f}, true},
        {"the close control's top left corner", {268.0f, 8.0f}, true},
        {"just left of the close control", {267.0f, 30.0f}, false},
        {"just below the close control", {290.0f, 52.0f}, false},
        {"the page's middle", {160.0f, 240.0f}, false},
        {"the back key", {-1.0f, -1.0f}, true},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case; its destruction at the end of the pass empties the parent,
        // which the overlay counts rely on.
        QuorlADBanner banner(parent, 1);
        banner.ShowBanner(true);
        RunMainLoop();
        ASSERT_TRUE(banner.GetView().Tap()) << c.what;
        const ADActionPageView* page = banner.GetView().GetActionPage();
        ASSERT_NE(page, nullptr) << c.what;
        EXPECT_EQ(UIView::FirstResponder(), page) << c.what << ": the page takes the keys";
        // The back key case has no point of its own and probes the banner's centre instead, which
        // shows that the page lies in front of the banner that opened it.
        EXPECT_EQ(parent.HitTest(c.tap.x < 0.0f ? CGPoint{160.0f, 455.0f} : c.tap), page) << c.what << ": the page takes the taps";
        std::vector<ShellViewOverlay> overlays;
        CollectAdOverlays(parent, overlays);
        ASSERT_EQ(overlays.size(), 4u) << c.what << ": the banner, then the page and its close control's two squares";
        EXPECT_FLOAT_EQ(overlays[1].rect[2], 1.0f) << c.what;
        EXPECT_FLOAT_EQ(overlays[1].rect[3], 1.0f) << c.what;
        EXPECT_FLOAT_EQ(overlays[2].rect[0], 268.0f / 320.0f) << c.what;

        if (c.tap.x < 0.0f)
        {
            const_cast<ADActionPageView*>(page)->EscapeKeyPressed();
        }
        else
        {
            auto touch = std::make_shared<UITouch>();
            touch->Begin(c.tap, 0.0);
            touch->Update(UITouchPhase::kEnded, c.tap, 0.1);
            const_cast<ADActionPageView*>(page)->TouchesEnded({touch}, {touch});
        }
        EXPECT_EQ(banner.GetView().IsBannerViewActionInProgress(), !c.closes) << c.what;
        EXPECT_EQ(GetPlayerPauseState(), c.closes ? kPlayerRunning : kPlayerDeepPaused) << c.what;
        EXPECT_EQ(banner.GetView().GetActionPage() != nullptr, !c.closes) << c.what;
        // After a closing case the page pointer is only compared, never followed, because the page
        // may no longer exist.
        EXPECT_EQ(UIView::FirstResponder() == page, !c.closes) << c.what;
        overlays.clear();
        CollectAdOverlays(parent, overlays);
        // With the page closed, just the banner's own picture remains; otherwise the page and the
        // two squares of its control are still there.
        EXPECT_EQ(overlays.size(), c.closes ? 1u : 4u) << c.what;
        // Ends the action that the non-closing cases leave open, so the next case starts with a
        // running engine.
        banner.GetView().CloseAction();
    }
}
