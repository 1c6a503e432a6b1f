/*
 * Checks movies read over HTTP from a loopback server: the frame shown for a given clock time,
 * what VideoPlayer accepts for such a movie, and that letting go of a player does not wait for the
 * network. Frames arrive from a reading thread, so the tests move the clock first and then wait
 * for the due frame with ShownFrameOnceDecoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Quorl/VideoPlayer.h"
#include "tests/Classes/Media/MediaShellFixture.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace
{
struct NetworkMovieDelegate : VideoPlayerDelegate
{
    void OnPlayerReady() override { events.push_back("ready"); }
    void OnPlayerDidFinishPlayingVideo() override { events.push_back("end"); }
    void OnPlayerError(const VideoPlayerError*) override { events.push_back("error"); }
    // Events are kept in order of arrival, so a test can check the sequence as well as the single
    // calls.
    std::vector<std::string> events;
};

// A clip made by ffmpeg, served by the test's own HTTP server on loopback.
class MediaNetworkMovieTest : public MediaShellFixture
{
protected:
    void SetUp() override
    {
        MediaShellFixture::SetUp();
        ASSERT_FALSE(clips.Make("served.mp4").empty());
        ASSERT_TRUE(server.Server().set_mount_point("/movies", clips.Path("")));
        url = server.URL("/movies/served.mp4");
    }

    // Being a member of the derived class, the server is destroyed before the fixture's clips, so
    // the folder it serves outlasts it.
    LoopbackHttpServer server;
    std::string url;
};

TEST_F(MediaNetworkMovieTest, AViewShowsTheNetworkMoviesFrameDueAtTheClock)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(url);
    asset->LoadValuesAsynchronously({"tracks", "playable"}, [] {});
    asset->WaitForLoading();
    ASSERT_TRUE(asset->IsPlayable());
    AVPlayerLayer layer;
    layer.SetPlayer(AVPlayer::Make(std::make_shared<AVPlayerItem>(asset)));
    layer.GetPlayer()->Play();
    // Play was called at clock 1000.0, so the movie now stands at 1.05, inside frame 10 (1.0 to
    // 1.1).
    now += 1.05;

    const CMSampleBufferRef frame = ShownFrameOnceDecoded(layer, 1.0);
    ASSERT_NE(frame, nullptr);
    const std::vector<uint8_t> pixels = ReadBackThroughTexture(frame);
    const double toFrame10 = MeanAbsoluteRGBDifference(pixels, clips.PatternFrameRGBA({}, 10));
    EXPECT_LT(toFrame10, 12.0);
    // The margin of 12 alone might also accept a neighbouring frame; being closer to 10 than to 9
    // or 11 settles which one is shown.
    EXPECT_LT(toFrame10, MeanAbsoluteRGBDifference(pixels, clips.PatternFrameRGBA({}, 9)));
    EXPECT_LT(toFrame10, MeanAbsoluteRGBDifference(pixels, clips.PatternFrameRGBA({}, 11)));

    // A clock put back reads the movie from its start again.
    layer.GetPlayer()->SeekToTime(kCMTimeZero);
    const CMSampleBufferRef first = ShownFrameOnceDecoded(layer, 0.0);
    ASSERT_NE(first, nullptr);
    EXPECT_LT(MeanAbsoluteRGBDifference(ReadBackThroughTexture(first), clips.PatternFrameRGBA({}, 0)), 12.0);

    // Letting go of the player while its frames are still being read stops the reading thread.
    layer.SetPlayer(nullptr);
    EXPECT_EQ(layer.CurrentFrame(), nullptr);
}

TEST_F(MediaNetworkMovieTest, AVideoPlayerPlaysANetworkMovieToAViewButNotToATexture)
{
    // Declared before the player, which is given its address, so it is destroyed after the player.
    NetworkMovieDelegate delegate;
    VideoPlayer player;
    player.SetDelegate(&delegate);
    ASSERT_TRUE(player.LoadVideo(url));
    ASSERT_TRUE(RunUntil([&] { return !delegate.events.empty(); }));
    ASSERT_EQ(delegate.events, std::vector<std::string>{"ready"});

    testing::internal::CaptureStdout();
    EXPECT_FALSE(player.PlayToTexture());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[prepareReader]Error: non-file url. no video to texture.\n"), std::string::npos);
    // The error is already recorded here, with no run loop pass since PlayToTexture. It does not
    // end the player's use: PlayToView succeeds below.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"ready", "error"}));

    VideoPlayerView view;
    ASSERT_TRUE(player.PlayToView(&view));
    now += 0.55;
    const CMSampleBufferRef frame = ShownFrameOnceDecoded(view.GetPlayerLayer(), 0.5);
    ASSERT_NE(frame, nullptr);
    EXPECT_LT(MeanAbsoluteRGBDifference(ReadBackThroughTexture(frame), clips.PatternFrameRGBA({}, 5)), 12.0);

    // The network movie ends like a file's.
    now += 2.0;
    EXPECT_TRUE(RunUntil([&] { return delegate.events.size() == 3; }));
    EXPECT_EQ(delegate.events.back(), "end");
    player.UnloadPlayer();
}

TEST_F(MediaNetworkMovieTest, LettingGoOfAPlayerGivesUpAReadThatWaitsOnTheNetwork)
{
    // Loading completes before the blocking handler is installed, so only the later reading of
    // frames gets stuck.
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(url);
    asset->LoadValuesAsynchronously({"tracks", "playable"}, [] {});
    asset->WaitForLoading();
    ASSERT_TRUE(asset->IsPlayable());
    // From now on the server holds every request without answering.
    TestGate& requested = server.MakeGate();
    TestGate& answer = server.MakeGate();
    TestGate& answered = server.MakeGate();
    server.Server().set_pre_routing_handler([&requested, &answer, &answered](const httplib::Request&, httplib::Response&) {
        // Runs on a server thread: it reports the request, then blocks. The last gate opens only
        // once the wait for the answer is over.
        requested.Open();
        answer.Wait();
        answered.Open();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    AVPlayerLayer layer;
    layer.SetPlayer(AVPlayer::Make(std::make_shared<AVPlayerItem>(asset)));
    layer.GetPlayer()->Play();
    EXPECT_EQ(layer.CurrentFrame(), nullptr);
    ASSERT_TRUE(requested.Wait());
    layer.SetPlayer(nullptr);
    EXPECT_FALSE(answered.IsOpen()) << "the reading thread waited for the server's answer";
    // Releases the handler, which may still be blocked on a server thread, before the server is
    // destroyed.
    answer.Open();
}
}
