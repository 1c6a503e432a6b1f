#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/AudioKit/WavFileWriter.h"
#include "ToolMadeSounds.h"

namespace
{
using audiokit_test::ToolMadeSounds;

// Interleaved stereo frames whose every sample differs, in steps of 1/1024 (which the reader's
// 32-bit integer samples hold exactly).
std::vector<float> StereoRamp(size_t frames, float start)
{
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = start + static_cast<float>(i) / 1024.0f * (i % 2 == 0 ? 1.0f : -1.0f);
    return samples;
}

// A standard reader (sox) finds in the file exactly the float frames appended so far, after every
// append: the header is brought up to date each time, so a run that ends abruptly leaves a whole
// file.
TEST(AudioKitWavFileWriter, AStandardReaderReadsTheAppendedFloatFramesAfterEveryAppend)
{
    ToolMadeSounds tools;
    AudioKit::WavFileWriter writer;
    ASSERT_TRUE(writer.Open(tools.Path("mix.wav"), 44100, 2));
    std::vector<float> written;
    for (const std::vector<float>& block : {StereoRamp(100, 0.5f), std::vector<float>(), StereoRamp(37, -0.25f)})
    {
        ASSERT_TRUE(writer.Append(block.data(), block.size() / 2));
        written.insert(written.end(), block.begin(), block.end());
        EXPECT_EQ(tools.ReadWithSox("mix.wav"), written);
    }
    EXPECT_EQ(writer.FramesWritten(), 137u);
    EXPECT_TRUE(tools.Run("test \"$(soxi -r mix.wav)\" = 44100 && test \"$(soxi -c mix.wav)\" = 2 && soxi -e mix.wav | grep -q 'Floating'"));
}

TEST(AudioKitWavFileWriter, AFileThatCannotBeMadeOrAClosedWriterTakesNothing)
{
    ToolMadeSounds tools;
    AudioKit::WavFileWriter writer;
    EXPECT_FALSE(writer.Open(tools.Path("missing/mix.wav"), 48000, 2));
    EXPECT_FALSE(writer.Open(tools.Path("mix.wav"), 0, 2));
    const std::vector<float> block = StereoRamp(4, 0.0f);
    EXPECT_FALSE(writer.Append(block.data(), 4));
    ASSERT_TRUE(writer.Open(tools.Path("mix.wav"), 48000, 2));
    writer.Close();
    EXPECT_FALSE(writer.Append(block.data(), 4));
    EXPECT_TRUE(tools.ReadWithSox("mix.wav").empty());
}
}
