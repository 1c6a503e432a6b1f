/*
 * Plays generated clips through the video player, with a delegate that records its callbacks and a
 * clock the tests move by hand. A test loads a clip, pumps with RunUntil until the delegate has
 * heard something, adds to the fixture's now instead of waiting for playback, and then asks for
 * the frame texture or the current time. Loading ends in a ready or an error event, and playback
 * to the end adds an end event. The last two tests call static checks that need no clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Quorl/CMVideoSampling.h"
#include "Classes/Quorl/VideoPlayer.h"
#include "tests/Classes/Media/MediaShellFixture.h"

namespace
{
// Keeps the callbacks as words in order of arrival, so a single comparison checks which came, in
// what order and how often. An error without details leaves the reason empty.
struct RecordingPlayerDelegate : VideoPlayerDelegate
{
    void OnPlayerReady() override { events.push_back("ready"); }
    void OnPlayerDidFinishPlayingVideo() override { events.push_back("end"); }
    void OnPlayerError(const VideoPlayerError* error) override
    {
        events.push_back("error");
        reason = error != nullptr ? error->failureReason : "";
    }
    std::vector<std::string> events;
    std::string reason;
};

class MediaVideoPlayerTest : public MediaShellFixture
{
protected:
    // The delegate is set before the load so that an early callback is not lost. True means the
    // load was accepted and some event arrived; that event may be an error, so a caller that needs
    // a ready player has to look at the list.
    bool LoadAndWait(const std::string& url)
    {
        player.SetDelegate(&delegate);
        return player.LoadVideo(url) && RunUntil([&] { return !delegate.events.empty(); });
    }

    // Declared before the player, and so destroyed after it, because the player is given this
    // object's address.
    RecordingPlayerDelegate delegate;
    VideoPlayer player;
};

TEST_F(MediaVideoPlayerTest, FramesReachTheTextureInStepWithTheClockAndTheEndReachesTheDelegate)
{
    const std::string clip = clips.Make("clip.mp4");
    ASSERT_TRUE(LoadAndWait(clip));
    ASSERT_EQ(delegate.events, std::vector<std::string>{"ready"});
    EXPECT_TRUE(player.ReadyToPlay());
    EXPECT_NEAR(player.DurationSeconds(), 2.0f, 0.05f);
    EXPECT_EQ(player.GetVideoSize().width, 64.0f);
    ASSERT_TRUE(player.PlayToTexture());
    EXPECT_TRUE(player.IsPlaying());

    // At 0.95 s the frame kept is the first after the playback time: frame 10.
    now += 0.95;
    const intptr_t texture = player.CurFrameTexture();
    ASSERT_NE(texture, 0);
    EXPECT_EQ(player.CurFrameTexture(), texture); // the same time reads nothing new
    // Rows go up and come back in the same order: the image's first row is the texture's row 0.
    const std::vector<uint8_t> pixels = ReadTextureRGBA(static_cast<uint32_t>(texture), 64, 48);
    // The limit of 12 leaves room for lossy compression. Comparing with frames 9 and 11 as well
    // pins the exact frame, since a neighbour could also come under the limit.
    const double toFrame10 = MeanAbsoluteRGBDifference(pixels, clips.PatternFrameRGBA({}, 10));
    EXPECT_LT(toFrame10, 12.0);
    EXPECT_LT(toFrame10, MeanAbsoluteRGBDifference(pixels, clips.PatternFrameRGBA({}, 9)));
    EXPECT_LT(toFrame10, MeanAbsoluteRGBDifference(pixels, clips.PatternFrameRGBA({}, 11)));

    // Past the end the frames run out: no texture, and the end reaches the delegate once.
    now += 2.0;
    EXPECT_EQ(player.CurFrameTexture(), 0);
    // The clock stands at 0.95 + 2.0 = 2.95 s against a clip of about 2 s. Two events are awaited
    // because the ready event is still in the list.
    ASSERT_TRUE(RunUntil([&] { return delegate.events.size() == 2; }));
    EXPECT_EQ(delegate.events.back(), "end");
    EXPECT_FALSE(player.IsPlaying());

    // The queries stay usable after unloading and answer false or zero, so callers need not check
    // for a loaded clip first.
    player.UnloadPlayer();
    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_EQ(player.DurationSeconds(), 0.0f);
    EXPECT_EQ(player.CurFrameTexture(), 0);
}

TEST_F(MediaVideoPlayerTest, SeekingGoesToWholeSecondsAndPauseHoldsTheClock)
{
    ASSERT_TRUE(LoadAndWait(clips.Make("seek.webm")));
    ASSERT_TRUE(player.PlayVideoPlayer());
    player.SeekTo(0.7f);
    // Seeking to 0.7 lands on 1.0, where truncation would give 0. The clock has not been moved
    // since playback started, so the position is that of the seek alone.
    EXPECT_NEAR(CMTimeGetSeconds(player.GetPlayer()->GetCurrentTime()), 1.0, 1e-6);
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    // Five seconds pass on the clock while paused; the position must still read 1.0 afterwards.
    now += 5.0;
    EXPECT_NEAR(CMTimeGetSeconds(player.GetPlayer()->GetCurrentTime()), 1.0, 1e-6);
    player.Resume();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.SetAudioVolume(0.25f));
    // The volume set on the player is read back from the current item's audio mix. 0.25 is exact
    // in binary floating point, so plain equality works.
    EXPECT_EQ(player.GetPlayer()->GetCurrentItem()->GetAudioMixVolume(), 0.25f);
}

TEST_F(MediaVideoPlayerTest, UnreadableInputsReportTheirErrorToTheDelegate)
{
    const std::string clip = clips.Make("whole.mp4");
    ASSERT_FALSE(clip.empty());
    // Three ways to fail: a file that does not exist, one that holds plain text, and a real clip
    // cut short.
    for (const std::string& input : {clips.Path("missing.mp4"), clips.Write("text.mp4", "not a movie"),
                                     clips.Truncated(clip, "cut.mp4", 700)})
    {
        // Each input gets its own delegate and player, so events of one cannot be taken for those
        // of the next.
        RecordingPlayerDelegate errors;
        VideoPlayer failing;
        failing.SetDelegate(&errors);
        testing::internal::CaptureStdout();
        // The load is accepted for all three inputs; the failure arrives later through the
        // delegate and the printed line. If it did not arrive, the event list would stay empty and
        // the comparison below would fail.
        ASSERT_TRUE(failing.LoadVideo(input));
        RunUntil([&] { return !errors.events.empty(); });
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(errors.events, std::vector<std::string>{"error"}) << input;
        EXPECT_FALSE(errors.reason.empty());
        EXPECT_NE(printed.find("[prepareAsset]Error: Cannot Open\n"), std::string::npos) << printed;
        EXPECT_FALSE(failing.PlayToTexture());
    }
    EXPECT_FALSE(player.LoadVideo(""));
}

TEST_F(MediaVideoPlayerTest, OnlyFileURLsPlayToATexture)
{
    // The check is static and works on the string alone, accepting a bare path as well as a file
    // URL.
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("/data/movie.mp4"));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///data/movie.mp4"));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://example.com/movie.mp4"));
}

TEST(MediaAspectFillTest, FillReplacesFitOnlyWhenTheAspectRatiosAgree)
{
    // What counts is the ratio, not the size: 1136/640 and 568/320 are both 1.775, so filling
    // crops nothing, while 640/480 is 1.33 against 1.78 for 1920/1080, where filling would cut the
    // picture.
    struct Case
    {
        CGSize video;
        CGSize screen;
        bool fill;
    };
    const Case cases[] = {
        {{1280, 720}, {1920, 1080}, true},  // 16:9 on 16:9
        {{1136, 640}, {568, 320}, true},    // the same ratio at another scale
        {{640, 480}, {1920, 1080}, false},  // 4:3 on 16:9
        {{1920, 1080}, {1024, 768}, false}, // 16:9 on 4:3
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoPlayer::CheckScalingModeAspectFill(c.video, c.screen), c.fill) << c.video.width << "x" << c.video.height;
}
}
