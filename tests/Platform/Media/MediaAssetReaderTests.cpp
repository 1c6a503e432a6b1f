/*
 * Loads generated clips through AVURLAsset and decodes them with AVAssetReader, checking key
 * states, frame times, pixels and failures. MediaTestClips supplies the intact or damaged files,
 * and LoadOnRunLoop blocks until an asset's load has completed. A reader is made only after that;
 * its time range and output are set before StartReading, and samples are then pulled until none
 * comes back. The clips are expected to run at ten frames a second.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/App/RunLoop.h"
#include "Platform/Media/AVAssetReader.h"
#include "Platform/Media/AVURLAsset.h"
#include "tests/TestSupport/MediaTestClips.h"

namespace
{
// Loads the asset's keys and waits for the completion on the run loop, as the shell does.
void LoadOnRunLoop(const std::shared_ptr<AVURLAsset>& asset)
{
    bool completed = false;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the completion writes it on another thread. The plain completed flag needs no
    // such care: it is set by a task posted to the loop thread, which is also the thread that
    // polls it.
    std::atomic<bool> completionOffMain{false};
    asset->LoadValuesAsynchronously({"tracks", "playable"}, [&] {
        completionOffMain = std::this_thread::get_id() != mainThread;
        RunLoop::Main().PerformOnLoopThread([&] { completed = true; });
    });
    while (!completed)
        RunLoop::Main().RunOnce();
    EXPECT_TRUE(completionOffMain);
}

std::vector<uint8_t> AsRGBA(const CVPixelBuffer& buffer)
{
    // Copies whole rows, so the result stays valid after its sample buffer is released.
    std::vector<uint8_t> rgba(buffer.GetBaseAddress(), buffer.GetBaseAddress() + buffer.GetBytesPerRow() * buffer.GetHeight());
    if (buffer.GetPixelFormatType() == kCVPixelFormatType_32BGRA)
        for (size_t i = 0; i < rgba.size(); i += 4)
            std::swap(rgba[i], rgba[i + 2]);
    return rgba;
}

class MediaAssetReaderTest : public ::testing::TestWithParam<const char*>
{
protected:
    MediaTestClips clips;
};

TEST_P(MediaAssetReaderTest, LoadsTheClipAndReadsEveryFrameInOrderWithThePatternsPixels)
{
    const std::string path = clips.Make(GetParam());
    ASSERT_FALSE(path.empty());
    const std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make("file://" + path);
    LoadOnRunLoop(asset);
    std::string error;
    EXPECT_EQ(asset->StatusOfValue("tracks", &error), AVKeyValueStatusLoaded);
    EXPECT_EQ(asset->StatusOfValue("playable", &error), AVKeyValueStatusLoaded);
    EXPECT_EQ(asset->StatusOfValue("duration", &error), AVKeyValueStatusUnknown); // never asked for
    EXPECT_TRUE(asset->IsPlayable());
    EXPECT_TRUE(asset->IsFileURL());
    EXPECT_EQ(asset->GetNaturalSize().width, 64.0f);
    EXPECT_EQ(asset->GetNaturalSize().height, 48.0f);
    EXPECT_NEAR(CMTimeGetSeconds(asset->GetDuration()), 2.0, 0.05);

    std::unique_ptr<AVAssetReader> reader = AVAssetReader::Make(asset, &error);
    EXPECT_TRUE(error.empty()) << error;
    reader->SetTimeRange(kCMTimeZero, asset->GetDuration());
    ASSERT_TRUE(reader->CanAddVideoOutput(kCVPixelFormatType_32BGRA));
    EXPECT_FALSE(reader->CanAddVideoOutput(0x32767579)); // '2vuy' is not offered
    reader->AddVideoOutput(kCVPixelFormatType_32BGRA);
    ASSERT_TRUE(reader->StartReading());

    std::vector<std::vector<uint8_t>> frames;
    while (CMSampleBufferRef sample = reader->CopyNextSampleBuffer())
    {
        // The frame is pushed further down, so frames.size() is still this frame's index: the
        // third one has size 2 and is due at 0.2 s.
        EXPECT_NEAR(CMTimeGetSeconds(sample->presentationTime), frames.size() * 0.1, 1e-6);
        EXPECT_EQ(sample->imageBuffer->GetWidth(), 64u);
        EXPECT_EQ(sample->imageBuffer->GetHeight(), 48u);
        frames.push_back(AsRGBA(*sample->imageBuffer));
    }
    // A null sample ends the loop on failure as well as at the end of the clip; the status tells
    // the two apart.
    EXPECT_EQ(reader->GetStatus(), AVAssetReaderStatusCompleted);
    // Two seconds at ten frames a second. Asserted because frames[10] is indexed below.
    ASSERT_EQ(frames.size(), 20u);

    // Frame 10 is nearer the pattern's frame 10 than any other decoded frame (codec loss aside).
    const std::vector<uint8_t> pattern = clips.PatternFrameRGBA({}, 10);
    size_t nearest = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        if (MeanAbsoluteRGBDifference(frames[i], pattern) < MeanAbsoluteRGBDifference(frames[nearest], pattern))
            nearest = i;
    EXPECT_EQ(nearest, 10u);
    EXPECT_LT(MeanAbsoluteRGBDifference(frames[10], pattern), 12.0);
}

// gtest allows only letters, digits and underscores in these names, so the part from the dot on is
// cut: "h264.mp4" becomes "h264".
INSTANTIATE_TEST_SUITE_P(Codecs, MediaAssetReaderTest, ::testing::Values("h264.mp4", "vp8.webm"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

TEST(MediaAssetLoadTest, UnreadableInputsFailToLoadWithTheDecodersText)
{
    MediaTestClips clips;
    const std::string clip = clips.Make("whole.mp4");
    ASSERT_FALSE(clip.empty());
    const std::vector<std::string> inputs = {clips.Path("missing.mp4"), clips.Write("notes.mp4", "just some text, not a movie\n"),
                                             clips.Truncated(clip, "truncated.mp4", 600)};
    for (const std::string& input : inputs)
    {
        const std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(input);
        // Returns only if the completion also runs for a failed load; otherwise the loop inside
        // would never end.
        LoadOnRunLoop(asset);
        std::string error;
        EXPECT_EQ(asset->StatusOfValue("tracks", &error), AVKeyValueStatusFailed) << input;
        EXPECT_FALSE(error.empty()) << input;
        EXPECT_FALSE(asset->IsPlayable()) << input;
        // A failed asset still yields a reader object, and the failure shows up when reading
        // starts.
        std::unique_ptr<AVAssetReader> reader = AVAssetReader::Make(asset, &error);
        reader->AddVideoOutput(kCVPixelFormatType_32BGRA);
        EXPECT_FALSE(reader->StartReading()) << input;
        EXPECT_EQ(reader->GetStatus(), AVAssetReaderStatusFailed) << input;
    }
    EXPECT_EQ(AVURLAsset::Make(""), nullptr);
}

TEST(MediaAssetLoadTest, ATimeRangeSkipsTheFramesOutsideIt)
{
    MediaTestClips clips;
    const std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(clips.Make("range.mp4"));
    LoadOnRunLoop(asset);
    std::string error;
    std::unique_ptr<AVAssetReader> reader = AVAssetReader::Make(asset, &error);
    // Start and duration, not start and end: 5/10 s for 5/10 s covers 0.5 up to 1.0. That takes
    // the frames at 0.5 to 0.9 and leaves out the one at 1.0.
    reader->SetTimeRange(CMTimeMake(5, 10), CMTimeMake(5, 10));
    reader->AddVideoOutput(kCVPixelFormatType_32RGBA);
    ASSERT_TRUE(reader->StartReading());
    std::vector<double> times;
    while (CMSampleBufferRef sample = reader->CopyNextSampleBuffer())
        times.push_back(CMTimeGetSeconds(sample->presentationTime));
    ASSERT_EQ(times.size(), 5u);
    // Times stay on the clip's own timeline and don't restart at zero with the range.
    EXPECT_NEAR(times.front(), 0.5, 1e-6);
    EXPECT_NEAR(times.back(), 0.9, 1e-6);
}
}
