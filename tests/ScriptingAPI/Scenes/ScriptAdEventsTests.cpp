/*
 * Checks that banner and interstitial ad reports raised on the native side reach the managed
 * delegates that scripts have added. The Raise calls only note a report; StepFrame runs the player
 * loop that calls the handlers, and each handler writes its label into one shared list that the
 * tests compare. The delegates live in static fields that outlast a test, so a test starts by
 * emptying them and the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoDelegate.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"

using namespace scenetests;
// The managed classes; the shell's native ad objects share their names.
using ScriptBanner = QuorlEngine::iOS::ADBannerView;
using ScriptInterstitial = QuorlEngine::iOS::ADInterstitialAd;
using QuorlEngine::iOS::BannerFailedToLoadDelegate;
using QuorlEngine::iOS::BannerWasClickedDelegate;
using QuorlEngine::iOS::BannerWasLoadedDelegate;
using QuorlEngine::iOS::InterstitialWasLoadedDelegate;
using QuorlEngine::iOS::InterstitialWasViewedDelegate;

namespace
{
std::vector<std::string>& AdEventsHeard()
{
    static std::vector<std::string> heard;
    return heard;
}

// A handler that records the event and which handler heard it.
template<class D>
D* RecordingHandler(const char* label)
{
    // The closure copies the pointer and not the text, so the label must outlive the delegate.
    // String literals do.
    return static_cast<D*>(Vaxo::Closure<D>([label] { AdEventsHeard().push_back(label); }));
}

void RemoveAllAdHandlers()
{
    ScriptBanner::onBannerWasClicked = nullptr;
    ScriptBanner::onBannerWasLoaded = nullptr;
    ScriptBanner::onBannerFailedToLoad = nullptr;
    ScriptInterstitial::onInterstitialWasLoaded = nullptr;
    ScriptInterstitial::onInterstitialWasViewed = nullptr;
}
}

TEST(ScriptScenesAdEvents, ReportedEventsReachTheirHandlersOnceAtTheNextFrameInOrder)
{
    RemoveAllAdHandlers();
    AdEventsHeard().clear();
    ScriptBanner::add_onBannerWasLoaded(RecordingHandler<BannerWasLoadedDelegate>("loaded first"));
    ScriptBanner::add_onBannerWasLoaded(RecordingHandler<BannerWasLoadedDelegate>("loaded second"));
    ScriptBanner::add_onBannerWasClicked(RecordingHandler<BannerWasClickedDelegate>("clicked"));
    ScriptBanner::add_onBannerFailedToLoad(RecordingHandler<BannerFailedToLoadDelegate>("failed"));
    ScriptInterstitial::add_onInterstitialWasLoaded(RecordingHandler<InterstitialWasLoadedDelegate>("interstitial loaded"));
    ScriptInterstitial::add_onInterstitialWasViewed(RecordingHandler<InterstitialWasViewedDelegate>("interstitial viewed"));

    // The reports come in a different order from the calls expected below, and the banner is
    // reported loaded twice. Handlers run in a fixed order by kind, and the two loaded reports
    // merge into one. Two loaded handlers and four others therefore give six entries, where
    // separate reports would give eight.
    RaiseInterstitialViewed(nullptr);
    RaiseBannerLoaded(nullptr);
    RaiseBannerLoaded(nullptr);
    RaiseInterstitialLoaded(nullptr);
    RaiseBannerFailed(nullptr);
    RaiseBannerClicked(nullptr);
    EXPECT_TRUE(AdEventsHeard().empty()) << "reports wait for the player loop";
    StepFrame();
    EXPECT_EQ(AdEventsHeard(), (std::vector<std::string> { "clicked", "loaded first", "loaded second", "failed", "interstitial loaded",
                                                            "interstitial viewed" }));
    StepFrame();
    EXPECT_EQ(AdEventsHeard().size(), 6u) << "each report is raised once";
    RemoveAllAdHandlers();
}

TEST(ScriptScenesAdEvents, RemovedHandlersAndEventsWithoutHandlersDoNothing)
{
    RemoveAllAdHandlers();
    AdEventsHeard().clear();
    auto* kept = RecordingHandler<BannerWasClickedDelegate>("kept");
    auto* removed = RecordingHandler<BannerWasClickedDelegate>("removed");
    ScriptBanner::add_onBannerWasClicked(kept);
    ScriptBanner::add_onBannerWasClicked(removed);
    // Removal is given the same delegate object that was added, and the other handler must stay in
    // place.
    ScriptBanner::remove_onBannerWasClicked(removed);
    const int stopsBefore = StopCount();
    RaiseBannerClicked(nullptr);
    // No handler is added for this event, so the frame has to pass over an empty delegate without
    // raising anything.
    RaiseInterstitialLoaded(nullptr);
    StepFrame();
    EXPECT_EQ(AdEventsHeard(), (std::vector<std::string> { "kept" }));
    EXPECT_EQ(StopCount(), stopsBefore);
    ScriptBanner::remove_onBannerWasClicked(kept);
    // Taking away the last handler leaves the field null again, and firing the event directly must
    // then raise nothing, which RaisedBy reports as an empty text.
    EXPECT_EQ(ScriptBanner::onBannerWasClicked, nullptr);
    EXPECT_EQ(RaisedBy([] { ScriptBanner::FireBannerWasClicked(); }), "");
}
