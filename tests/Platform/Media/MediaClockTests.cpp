/*
 * Checks CMTime arithmetic, then the playback time of an AVPlayer against a clock the test moves
 * by hand. The player fixture installs that clock, loads a short clip and counts end-of-item calls
 * in ends.
 */
#include <gtest/gtest.h>

#include "Platform/Media/AVPlayer.h"
#include "Platform/Media/CMTime.h"
#include "Platform/Media/MediaClock.h"
#include "tests/TestSupport/MediaTestClips.h"

namespace
{
TEST(MediaTimeTest, SecondsRoundToTheTimescaleAndCompareExactly)
{
    // Rounds to the nearest unit of the timescale: 2.7 becomes 3 and 2.2 becomes 2.
    EXPECT_EQ(CMTimeMakeWithSeconds(2.7, 1).value, 3);
    EXPECT_EQ(CMTimeMakeWithSeconds(2.2, 1).value, 2);
    EXPECT_EQ(CMTimeCompare(CMTimeMake(1, 3), CMTimeMake(2, 6)), 0);
    EXPECT_EQ(CMTimeCompare(CMTimeMake(1, 3), CMTimeMake(1, 2)), -1);
    // An indefinite time sorts before zero, although it reads as 0.0 seconds.
    EXPECT_EQ(CMTimeCompare(kCMTimeIndefinite, kCMTimeZero), -1);
    EXPECT_EQ(CMTimeGetSeconds(kCMTimeIndefinite), 0.0);
}

class MediaPlayerClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMediaClock([this] { return now; });
        asset = AVURLAsset::Make(clips.Make("clock.mp4"));
        asset->LoadValuesAsynchronously({"tracks"}, nullptr);
        // Loading is asynchronous; waiting here lets the test expect an item that is ready to
        // play.
        asset->WaitForLoading();
        item = std::make_shared<AVPlayerItem>(asset);
        item->SetDidPlayToEndObserver([this] { ++ends; });
        player = AVPlayer::Make(item);
    }
    void TearDown() override { SetMediaClock(nullptr); }

    double now = 100.0;
    MediaTestClips clips;
    std::shared_ptr<AVURLAsset> asset;
    std::shared_ptr<AVPlayerItem> item;
    std::shared_ptr<AVPlayer> player;
    int ends = 0;
};

TEST_F(MediaPlayerClockTest, TheTimeRunsWhilePlayingHoldsWhilePausedAndStopsOnceAtTheEnd)
{
    ASSERT_EQ(item->GetStatus(), AVPlayerItemStatusReadyToPlay);
    EXPECT_EQ(CMTimeGetSeconds(player->GetCurrentTime()), 0.0);
    player->Play();
    now += 0.5;
    EXPECT_NEAR(CMTimeGetSeconds(player->GetCurrentTime()), 0.5, 1e-6);
    player->Pause();
    now += 10.0;
    EXPECT_NEAR(CMTimeGetSeconds(player->GetCurrentTime()), 0.5, 1e-6);
    // 3/2 is 1.5 s. Adding 0.4 gives 1.9, short of the clip's end at 2.0; the next 0.2 would give
    // 2.1, which is past it.
    player->SeekToTime(CMTimeMake(3, 2));
    player->Play();
    now += 0.4;
    player->CheckForEnd();
    EXPECT_EQ(ends, 0);
    now += 0.2;
    player->CheckForEnd();
    // A repeated check after the end must not report it a second time.
    player->CheckForEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->GetRate(), 0.0f);
    EXPECT_NEAR(CMTimeGetSeconds(player->GetCurrentTime()), 2.0, 1e-6); // held at the end
}
}
