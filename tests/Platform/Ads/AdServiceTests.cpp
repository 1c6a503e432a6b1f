/*
 * Tests the ad service, its banner and interstitial views and the source that reads pictures from
 * a folder. Most tests install a scripted source, create a view, run the main loop by hand so that
 * the answer arrives, and then compare the strings a recording delegate collected with the
 * expected sequence. The service, the main loop and the main bundle are shared by the whole
 * process, so whatever a test changes in them has to be put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/Ads/ADBannerView.h"
#include "Platform/Ads/ADInterstitialAd.h"
#include "Platform/Ads/AdService.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/RunLoop.h"
#include "Platform/App/UITouch.h"
#include "Runtime/Core/Startup/InitCleanup.h"

namespace
{
// Answers from a script of responses: an ad named after the request count, or a failure.
class ScriptedAdSource : public AdSource
{
public:
    // The request is recorded before the answer is built, so the first ad is named "ad 1". Failed
    // requests count too: a success after one failure would be "ad 2".
    AdResponse Fetch(ADAdType type) override
    {
        requestedTypes.push_back(type);
        // An empty failWith means success. A response carries either a creative or an error text,
        // not both.
        if (failWith.empty())
            return AdResponse{AdCreative{"ad " + std::to_string(requestedTypes.size()), {}, {}, leavesApplication}, {}};
        return AdResponse{std::nullopt, failWith};
    }

    std::vector<ADAdType> requestedTypes;
    std::string failWith;
    bool leavesApplication = false;
};

// Turns each callback into a string, so one comparison checks which calls came, how often and in
// what order. Setting allowAction to false makes it refuse the action while still recording that
// it was asked.
class RecordingBannerDelegate : public ADBannerViewDelegate
{
public:
    bool BannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication) override
    {
        events.push_back(willLeaveApplication ? "should begin, leaving" : "should begin");
        return allowAction;
    }
    void BannerViewActionDidFinish(ADBannerView&) override { events.push_back("did finish"); }
    // Reads the ad from the banner, so the banner must already hold its ad when this is called.
    void BannerViewDidLoadAd(ADBannerView& banner) override { events.push_back("loaded " + banner.GetAd()->name); }
    void BannerViewDidFailToReceiveAd(ADBannerView&, const std::string& error) override { events.push_back("failed: " + error); }

    std::vector<std::string> events;
    bool allowAction = true;
};

class RecordingInterstitialDelegate : public ADInterstitialAdDelegate
{
public:
    bool InterstitialAdActionShouldBegin(ADInterstitialAd&, bool) override
    {
        events.push_back("should begin");
        return true;
    }
    void InterstitialAdActionDidFinish(ADInterstitialAd&) override { events.push_back("did finish"); }
    void InterstitialAdDidLoad(ADInterstitialAd&) override { events.push_back("loaded"); }
    void InterstitialAdDidUnload(ADInterstitialAd&) override { events.push_back("unloaded"); }
    void InterstitialAdDidFail(ADInterstitialAd&, const std::string& error) override { events.push_back("failed: " + error); }

    std::vector<std::string> events;
};

// Records the view events the platform sends a controller that a full-screen ad covers.
class CoveredController : public UIViewController
{
public:
    void ViewWillDisappear(bool) override { events.push_back("will disappear"); }
    void ViewDidDisappear(bool) override { events.push_back("did disappear"); }
    void ViewWillAppear(bool) override { events.push_back("will appear"); }
    void ViewDidAppear(bool) override { events.push_back("did appear"); }

    std::vector<std::string> events;
};

// Gives each test an empty main loop and a fresh scripted source, and restores the service
// afterwards. The service owns the source, while the fixture keeps a plain pointer to script its
// answers and read its requests.
class AdServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RunLoop::Main().Reset();
        // Passes of the loop run what is due without waiting for window events.
        RunLoop::Main().SetEventSource([](double) {});
        auto owned = std::make_unique<ScriptedAdSource>();
        // The pointer is taken before ownership moves to the service, as the unique_ptr is null
        // afterwards.
        source = owned.get();
        AdService::Shared().SetSource(std::move(owned));
    }
    void TearDown() override
    {
        AdService::Shared().SetSource(nullptr);
        // Undoes the zero lifetime set by the expiry test, which would otherwise make
        // interstitials in later tests expire at once.
        AdService::Shared().SetInterstitialLifetime(300.0);
        RunLoop::Main().Reset();
        RunLoop::Main().SetEventSource(nullptr);
    }

    // Runs the main loop until nothing due now is left.
    static void DeliverAnswers()
    {
        // Several passes are made because work run in one pass can queue more for the next, as
        // when a loaded ad's expiry follows its load. The fixed count keeps a test from hanging on
        // work that never ends.
        for (int pass = 0; pass < 4; ++pass)
            RunLoop::Main().RunOnce();
    }

    // Valid only while the service holds the source; anything that drops the source leaves this
    // pointer dangling.
    ScriptedAdSource* source = nullptr;
};
}

TEST_F(AdServiceTest, ABannerLoadsOnALaterPassAndItsTapRunsAnActionUntilClosed)
{
    ADBannerView banner(ADAdTypeBanner);
    RecordingBannerDelegate delegate;
    banner.SetDelegate(&delegate);
    EXPECT_FALSE(banner.IsBannerLoaded()) << "the network answers later, on the main loop";
    EXPECT_FALSE(banner.Tap()) << "nothing to tap before an ad loaded";

    DeliverAnswers();
    ASSERT_TRUE(banner.IsBannerLoaded());
    EXPECT_EQ(source->requestedTypes, std::vector<ADAdType>{ADAdTypeBanner});

    EXPECT_TRUE(banner.Tap());
    EXPECT_TRUE(banner.IsBannerViewActionInProgress());
    EXPECT_FALSE(banner.Tap()) << "the page is already up";
    banner.CloseAction();
    // The second close finds no action running, so "did finish" is expected just once.
    banner.CloseAction();
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"loaded ad 1", "should begin", "did finish"}));
}

namespace
{
// The view a banner lies on, recording the touch phases that reach it.
class RecordingSuperview : public UIView
{
public:
    RecordingSuperview() : UIView(CGRect{{0.0f, 0.0f}, {480.0f, 320.0f}}) {}
    void TouchesBegan(const UITouchSet&, const UITouchSet&) override { phases.push_back("began"); }
    void TouchesMoved(const UITouchSet&, const UITouchSet&) override { phases.push_back("moved"); }
    void TouchesEnded(const UITouchSet&, const UITouchSet&) override { phases.push_back("ended"); }
    void TouchesCancelled(const UITouchSet&, const UITouchSet&) override { phases.push_back("cancelled"); }
    std::vector<std::string> phases;
};

// Sends one finger's tap straight to the view, without hit testing. The same touch object begins
// and ends, as it would in a real tap.
void Tap(UIView& view)
{
    const UITouchSet touches{std::make_shared<UITouch>()};
    view.TouchesBegan(touches, touches);
    view.TouchesEnded(touches, touches);
}
}

// The view below sees a tap on the banner end as it saw it begin (the engine's touch input keeps a
// touch it saw begin until it ends), and nothing of the taps on the ad's page, which covers it.
TEST_F(AdServiceTest, TheViewBelowSeesEveryBannerTapEndAndNoTapOnThePage)
{
    RecordingSuperview superview;
    ADBannerView banner(ADAdTypeBanner);
    superview.AddSubview(&banner);
    DeliverAnswers();
    // The tap's end opens the page, yet the superview must still receive that end; otherwise it
    // would go on holding a touch it saw begin.
    Tap(banner);
    ASSERT_TRUE(banner.IsBannerViewActionInProgress());
    EXPECT_EQ(superview.phases, (std::vector<std::string>{"began", "ended"}));
    // The page is added to the banner's superview as a second subview, behind which the banner
    // stays. Being the last subview, it is the frontmost.
    ASSERT_EQ(superview.GetSubviews().size(), 2u);
    UIView& page = *superview.GetSubviews().back();
    Tap(page);
    const UITouchSet touches{std::make_shared<UITouch>()};
    // Moves and cancellations are checked as well, since a page that held back only began and
    // ended would still leak these to the view below.
    page.TouchesMoved(touches, touches);
    page.TouchesCancelled(touches, touches);
    EXPECT_EQ(superview.phases, (std::vector<std::string>{"began", "ended"}));
    banner.CloseAction();
    banner.RemoveFromSuperview();
}

TEST_F(AdServiceTest, ARefusedOrApplicationLeavingActionRunsNoPage)
{
    source->leavesApplication = true;
    ADBannerView banner(ADAdTypeBanner);
    RecordingBannerDelegate delegate;
    banner.SetDelegate(&delegate);
    DeliverAnswers();

    // The tap counts as handled, but with the application being left there is no page to show and
    // so no action in progress.
    EXPECT_TRUE(banner.Tap());
    EXPECT_FALSE(banner.IsBannerViewActionInProgress());
    delegate.allowAction = false;
    // The delegate is asked again, which gives the second "should begin, leaving", and its refusal
    // makes the tap return false. With no action running, the close that follows adds no "did
    // finish".
    EXPECT_FALSE(banner.Tap());
    banner.CloseAction();
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"loaded ad 1", "should begin, leaving", "should begin, leaving"}));
}

TEST_F(AdServiceTest, AFailedRequestIsReportedAndAViewGoneBeforeTheAnswerHearsNothing)
{
    source->failWith = "no ad inventory";
    ADBannerView banner(ADAdTypeMediumRectangle);
    RecordingBannerDelegate delegate;
    banner.SetDelegate(&delegate);
    {
        // This banner is destroyed at the end of the block, before the loop has run. Its request
        // never reaches the source, so the medium rectangle is the only type recorded, and the
        // shared delegate hears one failure instead of two.
        ADBannerView gone(ADAdTypeBanner);
        gone.SetDelegate(&delegate);
    }
    DeliverAnswers();
    EXPECT_FALSE(banner.IsBannerLoaded());
    EXPECT_EQ(delegate.events, std::vector<std::string>{"failed: no ad inventory"});
    EXPECT_EQ(source->requestedTypes, std::vector<ADAdType>{ADAdTypeMediumRectangle});
}

TEST_F(AdServiceTest, BannerSizesFitTheirSpace)
{
    // A banner takes the full width offered and a fixed height, while the medium rectangle stays
    // 300 by 250 even though 320 by 480 is available.
    EXPECT_FLOAT_EQ(ADBannerView(ADAdTypeBanner).SizeThatFits(CGSize{480.0f, 320.0f}).width, 480.0f);
    EXPECT_FLOAT_EQ(ADBannerView(ADAdTypeBanner).SizeThatFits(CGSize{480.0f, 320.0f}).height, ADBannerView::kBannerHeight);
    const CGSize rectangle = ADBannerView(ADAdTypeMediumRectangle).SizeThatFits(CGSize{320.0f, 480.0f});
    EXPECT_FLOAT_EQ(rectangle.width, 300.0f);
    EXPECT_FLOAT_EQ(rectangle.height, 250.0f);
}

TEST_F(AdServiceTest, AnInterstitialCoversItsPresenterUntilClosed)
{
    ADInterstitialAd interstitial;
    RecordingInterstitialDelegate delegate;
    interstitial.SetDelegate(&delegate);
    CoveredController game;
    EXPECT_FALSE(interstitial.PresentFromViewController(game)) << "not loaded yet";
    DeliverAnswers();
    ASSERT_TRUE(interstitial.IsLoaded());

    ASSERT_TRUE(interstitial.PresentFromViewController(game));
    EXPECT_FALSE(interstitial.PresentFromViewController(game)) << "already presented";
    EXPECT_EQ(game.GetPresentedViewController() != nullptr, true);
    EXPECT_TRUE(interstitial.Tap());
    // Closing does three things: it uncovers the presenter, reports "did finish" and uses up the
    // ad. A spent ad can't be tapped, and its going is not reported as "unloaded".
    interstitial.Close();
    EXPECT_EQ(game.GetPresentedViewController(), nullptr);
    EXPECT_FALSE(interstitial.IsLoaded()) << "a shown ad is spent";
    EXPECT_FALSE(interstitial.Tap());
    EXPECT_EQ(game.events, (std::vector<std::string>{"will disappear", "did disappear", "will appear", "did appear"}));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"loaded", "should begin", "did finish"}));
}

TEST_F(AdServiceTest, ALoadedInterstitialLeftUnshownExpiresButAPresentedOneDoesNot)
{
    // Has to be set before the ads load. With a lifetime of zero an ad's expiry is due as soon as
    // it has loaded, but it runs on a later pass.
    AdService::Shared().SetInterstitialLifetime(0.0);
    // The presenter outlives the ad it shows: the ad dismisses itself from it when destroyed.
    CoveredController game;
    ADInterstitialAd unshown;
    RecordingInterstitialDelegate unshownEvents;
    unshown.SetDelegate(&unshownEvents);
    ADInterstitialAd shown;
    RecordingInterstitialDelegate shownEvents;
    shown.SetDelegate(&shownEvents);
    // Exactly one pass: it delivers both loads and leaves the expiries waiting. Calling
    // DeliverAnswers here would let `shown` expire before it could be presented.
    RunLoop::Main().RunOnce();
    ASSERT_TRUE(shown.IsLoaded());
    ASSERT_TRUE(shown.PresentFromViewController(game));

    DeliverAnswers();
    EXPECT_FALSE(unshown.IsLoaded());
    EXPECT_EQ(unshownEvents.events, (std::vector<std::string>{"loaded", "unloaded"}));
    EXPECT_EQ(shownEvents.events, std::vector<std::string>{"loaded"});
}

// The runtime's shutdown drops the installed source, and the next request is served from the
// bundle's folder (this bundle has none: the built-in colours).
TEST_F(AdServiceTest, TheRuntimesShutdownDropsTheSourceAndTheNextRequestUsesTheBundles)
{
    const std::string bundlePath = NSBundle::MainBundle().GetBundlePath();
    // Points the bundle at a folder that isn't there, so the replacement source finds no pictures
    // and answers with a built-in ad.
    NSBundle::MainBundle().SetBundlePath((std::filesystem::temp_directory_path() / "quorl-ads-no-bundle").string());
    RunCleanupCallbacks();
    source = nullptr; // gone with the cleanup

    std::vector<std::string> answers;
    const auto requester = std::make_shared<int>();
    // The callback writes to a local by reference, so the answer must arrive before the test
    // returns. It records the ad's name, or the error text if there is no creative, so a failure
    // would show up in the comparison.
    AdService::Shared().Request(ADAdTypeBanner, requester, [&answers](const AdResponse& response) {
        answers.push_back(response.creative ? response.creative->name : response.errorDescription);
    });
    DeliverAnswers();
    // Restored before the check, so the path is put back whether or not the check passes.
    NSBundle::MainBundle().SetBundlePath(bundlePath);
    EXPECT_EQ(answers, std::vector<std::string>{"Built-in ad 1"});
}

TEST(BundleAdSource, ServesTheFoldersPicturesInNameOrderOrBuiltInColoursWithoutAny)
{
    // The process ID keeps test runs going on at the same time out of each other's folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quorl-ads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The files hold a single byte and are not real images, so fetching must go by name alone. The
    // names cover an upper-case extension, which counts as a picture, and a text file, which is
    // skipped.
    for (const char* name : {"b.png", "a.JPG", "notes.txt"})
        std::ofstream(folder / name) << "x";
    BundleAdSource pictures(folder.string());
    std::vector<std::string> served;
    // Three fetches from two pictures show that the source starts over after the last one.
    for (int i = 0; i < 3; ++i)
        served.push_back(pictures.Fetch(ADAdTypeBanner).creative->name);
    EXPECT_EQ(served, (std::vector<std::string>{"a.JPG", "b.png", "a.JPG"}));
    std::filesystem::remove_all(folder);

    // The folder has just been removed, so this source falls back to the built-in ads. Their
    // number goes up with each fetch, whatever the ad type.
    BundleAdSource colours(folder.string());
    const AdResponse first = colours.Fetch(ADAdTypeBanner);
    ASSERT_TRUE(first.creative.has_value());
    EXPECT_TRUE(first.creative->imagePath.empty());
    EXPECT_EQ(first.creative->name, "Built-in ad 1");
    EXPECT_EQ(colours.Fetch(ADAdTypeMediumRectangle).creative->name, "Built-in ad 2");
}
