/*
 * Plays full-screen movies through two presenters, AVKitVideoPlayback and MPVideoPlayback, and
 * checks that the engine stays paused while a movie is up and resumes once it is over. A test
 * starts a movie with StartFullScreenMovie, steps the main run loop by hand and moves the
 * fixture's clock, so playing time follows that clock and not real time.
 * AVPlayerViewController::SetAvailable decides which presenter is used and has to be set before
 * the start. A presenter is reached through its static Current(), which is null again when its
 * movie has finished.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Quorl/FullScreenVideoPlayer.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ManagerSlots.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "tests/Classes/Media/MediaShellFixture.h"
#include "tests/TestSupport/LoopbackHttpServer.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
// The engine's pause needs loaded build settings; pausing saves the preferences into the home.
class MediaFullScreenMovieTest : public MediaShellFixture
{
protected:
    void SetUp() override
    {
        MediaShellFixture::SetUp();
        // The slot is filled before the pause state is touched on the next line. It holds a plain
        // pointer to the member, so TearDown empties it before the member is destroyed.
        GetManagerTable().Set(kManagerSlotBuildSettings, &buildSettings);
        SetPlayerPauseState(kPlayerRunning, false);
    }
    void TearDown() override
    {
        // The switch is static and outlives the test.
        // ASecondMovieReplacesTheFirstAndFinishingTwiceIsHarmless never sets it and expects the
        // AVKit presenter, so it relies on true being put back.
        AVPlayerViewController::SetAvailable(true);
        SetPlayerPauseState(kPlayerRunning, false);
        GetManagerTable().Set(kManagerSlotBuildSettings, nullptr);
        MediaShellFixture::TearDown();
    }

    static bool AnyMoviePlaying() { return MPVideoPlayback::Current() != nullptr || AVKitVideoPlayback::Current() != nullptr; }

    // Starts the movie and runs until it has finished (the run loop also releases what it let go).
    void PlayToTheEnd(const FullScreenMovieRequest& request, double secondsToAdvance)
    {
        ASSERT_TRUE(StartFullScreenMovie(request));
        EXPECT_TRUE(ShellIsDeepPaused()) << "the engine pauses as the movie is asked for";
        RunLoop::Main().RunOnce(); // the movie starts on the next pass
        now += secondsToAdvance;
        EXPECT_TRUE(RunUntil([] { return !AnyMoviePlaying(); }));
        EXPECT_FALSE(ShellIsDeepPaused()) << "the engine resumes when the movie is over";
    }

    TemporaryHome home;
    GameManager buildSettings{kMemDefault};
};

TEST_F(MediaFullScreenMovieTest, BothPresentersPauseTheEngineUntilTheMovieEnds)
{
    const std::string clip = clips.Make("movie.mp4");
    ASSERT_FALSE(clip.empty());
    for (const bool withPlayerViewController : {true, false})
    {
        AVPlayerViewController::SetAvailable(withPlayerViewController);
        EXPECT_EQ(AVKitVideoPlayback::IsSupported(), withPlayerViewController);
        ASSERT_TRUE(StartFullScreenMovie({clip, UIColor::Black(), 3, 1}));
        RunLoop::Main().RunOnce();
        // Still playing while the clock stands before the end.
        EXPECT_FALSE(RunUntil([] { return !AnyMoviePlaying(); }, 20));
        EXPECT_TRUE(ShellIsDeepPaused()) << withPlayerViewController;
        EXPECT_EQ(withPlayerViewController, AVKitVideoPlayback::Current() != nullptr);
        // A jump of 2.5 seconds lands past the end of the clip, so a few passes finish it without
        // any real waiting.
        now += 2.5;
        EXPECT_TRUE(RunUntil([] { return !AnyMoviePlaying(); }));
        EXPECT_FALSE(ShellIsDeepPaused());
    }
}

// A file that does not open as a movie is refused at once with the decoder's reason: it is never
// taken for a started movie, and the engine is not paused for it. A network movie is known only
// once it streams: one that cannot be played finishes and resumes the engine.
TEST_F(MediaFullScreenMovieTest, UnplayableMoviesAreRefusedOrFinishAndResumeTheEngine)
{
    const std::string clip = clips.Make("whole.mp4");
    ASSERT_FALSE(clip.empty());
    // The name ends in .mp4 but the content is text, so the refusal has to come from opening the
    // file, not from its extension.
    const std::string text = clips.Write("readme.mp4", "plain text");
    const std::string cut = clips.Truncated(clip, "cut.mp4", 500);
    LoopbackHttpServer server;
    // This makes readme.mp4 reachable over HTTP too, while missing.mp4 has no file behind it and
    // the request for it fails.
    ASSERT_TRUE(server.Server().set_mount_point("/movies", clips.Path("")));
    for (const bool withPlayerViewController : {true, false})
    {
        AVPlayerViewController::SetAvailable(withPlayerViewController);
        for (const std::string& input : {clips.Path("missing.mp4"), text, "file://" + text, cut})
        {
            SCOPED_TRACE(input);
            // gtest allows one stdout capture at a time, so GetCapturedStdout has to close this
            // one before the next input is tried.
            testing::internal::CaptureStdout();
            EXPECT_FALSE(StartFullScreenMovie({input, UIColor::Black(), 0, 1}));
            EXPECT_NE(testing::internal::GetCapturedStdout().find("' cannot be opened as a movie: "), std::string::npos);
            EXPECT_FALSE(ShellIsDeepPaused());
            EXPECT_FALSE(AnyMoviePlaying());
        }
        for (const std::string& input : {server.URL("/movies/missing.mp4"), server.URL("/movies/readme.mp4")})
        {
            SCOPED_TRACE(input);
            testing::internal::CaptureStdout();
            // The advance is 0.0: with the clock standing still a movie cannot play to its end, so
            // it finishes only because it cannot be played.
            PlayToTheEnd({input, UIColor::Black(), 0, 1}, 0.0);
            // Closes the capture and drops the text. It is reached even when an ASSERT fails in
            // PlayToTheEnd, because that returns from the helper only.
            testing::internal::GetCapturedStdout();
        }
    }
}

TEST_F(MediaFullScreenMovieTest, ATouchEndingOnTheCancelViewFinishesTheMovie)
{
    const std::string clip = clips.Make("cancel.webm");
    for (const bool withPlayerViewController : {true, false})
    {
        AVPlayerViewController::SetAvailable(withPlayerViewController);
        ASSERT_TRUE(StartFullScreenMovie({clip, UIColor::Black(), 2, 1}));
        RunLoop::Main().RunOnce();
        CancelOnTouchView* cancel = withPlayerViewController ? AVKitVideoPlayback::Current()->GetCancelOnTouchView()
                                                             : MPVideoPlayback::Current()->GetCancelOnTouchView();
        ASSERT_NE(cancel, nullptr);
        cancel->TouchesBegan({}, {});
        cancel->TouchesMoved({}, {});
        EXPECT_TRUE(AnyMoviePlaying()) << "only the end of a touch cancels";
        // The movie finishes within this call: the checks below follow without a run loop pass.
        cancel->TouchesEnded({}, {});
        EXPECT_FALSE(AnyMoviePlaying());
        EXPECT_FALSE(ShellIsDeepPaused());
        RunLoop::Main().RunOnce(); // lets go of the finished player and its views
    }
}

TEST_F(MediaFullScreenMovieTest, ASecondMovieReplacesTheFirstAndFinishingTwiceIsHarmless)
{
    const std::string clip = clips.Make("twice.mp4");
    ASSERT_TRUE(StartFullScreenMovie({clip, UIColor::Black(), 0, 1}));
    // Holding the first presenter keeps it alive after it is replaced, so it can be finished again
    // below and the second cannot turn up at the same address.
    const std::shared_ptr<AVKitVideoPlayback> first = AVKitVideoPlayback::Current();
    ASSERT_TRUE(StartFullScreenMovie({clip, UIColor::Black(), 0, 1}));
    EXPECT_NE(AVKitVideoPlayback::Current(), first);
    EXPECT_TRUE(ShellIsDeepPaused());
    first->Finish();
    EXPECT_TRUE(ShellIsDeepPaused()) << "the first movie's second finish leaves the engine to the second movie";
    // Finish clears Current(), so calling it twice needs a reference of the test's own.
    const std::shared_ptr<AVKitVideoPlayback> second = AVKitVideoPlayback::Current();
    second->Finish();
    second->Finish();
    EXPECT_EQ(AVKitVideoPlayback::Current(), nullptr);
    EXPECT_FALSE(ShellIsDeepPaused());
    EXPECT_FALSE(StartFullScreenMovie({"", UIColor::Black(), 0, 1}));
}

TEST_F(MediaFullScreenMovieTest, BothPresentersShowTheFramesOfAMovieFromTheNetwork)
{
    ASSERT_FALSE(clips.Make("streamed.mp4").empty());
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Server().set_mount_point("/movies", clips.Path("")));
    for (const bool withPlayerViewController : {true, false})
    {
        SCOPED_TRACE(withPlayerViewController);
        AVPlayerViewController::SetAvailable(withPlayerViewController);
        ASSERT_TRUE(StartFullScreenMovie({server.URL("/movies/streamed.mp4"), UIColor::Black(), 3, 1}));
        // The movie starts on a later pass, once its asset has loaded; the presenter's view then
        // shows the player.
        AVPlayerLayerView* shown = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            UIView* movieView = nullptr;
            if (withPlayerViewController && AVKitVideoPlayback::Current()->GetVideoViewController() != nullptr)
                movieView = AVKitVideoPlayback::Current()->GetVideoViewController()->GetView();
            else if (!withPlayerViewController && MPVideoPlayback::Current()->GetMoviePlayer() != nullptr)
                movieView = MPVideoPlayback::Current()->GetMoviePlayer()->GetView();
            shown = FrontmostPlayerLayerView(movieView);
            // A rate other than 0 means playback has begun. The clock is moved only after that, so
            // the advance counts as played time.
            return shown != nullptr && shown->GetPlayerLayer().GetPlayer()->GetRate() != 0.0f;
        }));
        // The clip has ten frames a second, so 0.75 falls into frame 7, which is due from 0.7 to
        // 0.8.
        now += 0.75;
        const CMSampleBufferRef frame = ShownFrameOnceDecoded(shown->GetPlayerLayer(), 0.7);
        ASSERT_NE(frame, nullptr);
        // Encoding and colour conversion change the pixels a little, hence a mean difference below
        // 12 instead of an exact match.
        EXPECT_LT(MeanAbsoluteRGBDifference(ReadBackThroughTexture(frame), clips.PatternFrameRGBA({}, 7)), 12.0);
        now += 2.0;
        EXPECT_TRUE(RunUntil([] { return !AnyMoviePlaying(); }));
        EXPECT_FALSE(ShellIsDeepPaused());
        RunLoop::Main().RunOnce();
    }
}
}
