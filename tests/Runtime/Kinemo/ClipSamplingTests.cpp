#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/ClipSampling.h"

using namespace kinemo;
using kinemotest::ClipCurves;
using kinemotest::KeyStream;
using kinemotest::RecordingAllocator;

namespace
{
// Streamed curves 0-2:
//   frame 0.5: curve 0 = 1 + 2x, curve 1 = 5
//   frame 1.0: curve 0 = 10, curve 2 = x²
//   frame 2.0: curve 1 = x³
// Dense curves 3-4: rows (10, 100), (20, 200), (40, 400) at 2 frames a second from 0.25.
// Constant curves 5-6: 7.5 and -3.
ClipCurves SamplingClipCurves()
{
    ClipCurves curves;
    curves.stream = KeyStream()
                        .Frame(0.5f, {{0, 0, 0, 2, 1}, {1, 0, 0, 0, 5}})
                        .Frame(1.0f, {{0, 0, 0, 0, 10}, {2, 0, 1, 0, 0}})
                        .Frame(2.0f, {{1, 1, 0, 0, 0}})
                        .Words();
    curves.streamedCurves = 3;
    curves.denseFrames = 3;
    curves.denseCurves = 2;
    curves.sampleRate = 2.0f;
    curves.beginTime = 0.25f;
    curves.denseSamples = {10, 100, 20, 200, 40, 400};
    curves.constants = {7.5f, -3.0f};
    return curves;
}

// Byte offsets of the frames' ends in the stream above.
constexpr uint32_t kFrameEnd[3] = {48, 96, 124};

class ClipSampling : public ::testing::Test
{
protected:
    ClipSampling()
    {
        clip = kinemotest::MakeClip(arena, SamplingClipCurves());
        cache = CreateClipSampleCache(*clip, ClipCurveCount(*clip), allocator);
        buffer = CreateClipSampleBuffer(*clip, allocator);
    }
    ~ClipSampling() override
    {
        DestroyClipSampleCache(cache, allocator);
        DestroyClipSampleBuffer(buffer, allocator);
    }

    std::vector<float> Sample(float time)
    {
        SampleClipCurves(*clip, time, *cache, *buffer);
        return std::vector<float>(buffer->values, buffer->values + buffer->count);
    }

    memory::ChainedAllocator arena;
    RecordingAllocator allocator;
    Clip* clip = nullptr;
    ClipSampleCache* cache = nullptr;
    ClipSampleBuffer* buffer = nullptr;
};

TEST_F(ClipSampling, RecordsComeFromTheCallersAllocatorAtTheirAlignments)
{
    EXPECT_EQ(ClipCurveCount(*clip), 7u);
    EXPECT_EQ(cache->curveCount, 3u);
    EXPECT_EQ(cache->constantCount, 2u);
    EXPECT_EQ(cache->time, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(cache->readOffset, 0u);
    ASSERT_EQ(buffer->count, 7u);
    // Cache record, its key slots, buffer record, its floats.
    EXPECT_EQ(allocator.GetAlignments(), (std::vector<size_t>{8, 4, 8, 4}));
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(buffer->values[i], 0.0f);
}

TEST_F(ClipSampling, EveryGroupAtTheTimesThatMatter)
{
    // One cache throughout: the rows depend on what earlier rows read.
    struct Case
    {
        const char* what;
        float time;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"before the first frame streamed curves are 0; dense within one interval before its start", 0.0f,
         {0, 0, 0, 5, 50, 7.5f, -3}},
        {"a frame at exactly the time is read", 0.5f, {1, 5, 0, 15, 150, 7.5f, -3}},
        {"later keys replace earlier ones; dense after its last frame", 1.5f, {10, 5, 0.25f, 40, 400, 7.5f, -3}},
        {"the last frame", 2.0f, {10, 0, 1, 40, 400, 7.5f, -3}},
        {"going back re-reads from the start; curve 2 keeps its later key", 0.75f, {1.5f, 5, 0.0625f, 20, 200, 7.5f, -3}},
        {"dense long before its start gives its first row; keys kept from before", -1.0f, {-2, 5, 4, 10, 100, 7.5f, -3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sample(c.time), c.expected) << c.what;
}

TEST_F(ClipSampling, ForwardPlaybackReadsEachFrameOnce)
{
    const float times[] = {0.25f, 0.5f, 0.5f, 0.9f, 1.0f, 1.7f, 2.0f, 3.0f};
    const uint32_t reached[] = {0, kFrameEnd[0], kFrameEnd[0], kFrameEnd[0], kFrameEnd[1], kFrameEnd[1], kFrameEnd[2], kFrameEnd[2]};
    for (size_t i = 0; i < std::size(times); ++i)
    {
        Sample(times[i]);
        // A restart would show as an offset that went back.
        EXPECT_EQ(cache->readOffset, reached[i]) << times[i];
        EXPECT_EQ(cache->time, times[i]);
    }
    EXPECT_EQ(Sample(3.5f), (std::vector<float>{10, 3.375f, 6.25f, 40, 400, 7.5f, -3}));
}

TEST_F(ClipSampling, ConstantCountFollowsTheCurvesWantedWithinWhatIsStored)
{
    const struct
    {
        uint32_t wanted;
        uint32_t constants;
    } cases[] = {{5, 0}, {6, 1}, {7, 2}, {100, 2}, {2, 0}, {0, 0}};
    for (const auto& c : cases)
    {
        ClipSampleCache* sized = CreateClipSampleCache(*clip, c.wanted, allocator);
        EXPECT_EQ(sized->constantCount, c.constants) << c.wanted;
        std::fill(buffer->values, buffer->values + buffer->count, -1.0f);
        SampleClipCurves(*clip, 0.5f, *sized, *buffer);
        for (uint32_t i = 0; i < 2; ++i)
            EXPECT_EQ(buffer->values[5 + i], i < c.constants ? clip->m_ConstantClip.data[i] : -1.0f) << c.wanted;
        DestroyClipSampleCache(sized, allocator);
    }
}

TEST_F(ClipSampling, OneCurveOfEachGroup)
{
    EXPECT_EQ(SampleClipCurve(*clip, 1.5f, *cache, 2), 0.25f);
    EXPECT_EQ(cache->readOffset, kFrameEnd[1]);
    EXPECT_EQ(SampleClipCurve(*clip, 0.5f, *cache, 3), 15.0f);
    EXPECT_EQ(SampleClipCurve(*clip, 0.5f, *cache, 4), 150.0f);
    EXPECT_EQ(SampleClipCurve(*clip, 0.5f, *cache, 6), -3.0f);
    EXPECT_EQ(SampleClipCurve(*clip, 0.5f, *cache, 7), 0.0f);
    // A dense or constant curve leaves the stream where it was.
    EXPECT_EQ(cache->readOffset, kFrameEnd[1]);
}

TEST_F(ClipSampling, ABufferTooSmallForAGroupGetsNoneOfIt)
{
    ClipSampleBuffer* small = CreateSampleBuffer(4, allocator);
    std::fill(small->values, small->values + 4, -1.0f);
    SampleClipCurves(*clip, 0.5f, *cache, *small);
    EXPECT_EQ(std::vector<float>(small->values, small->values + 4), (std::vector<float>{1, 5, 0, -1}));
    DestroyClipSampleBuffer(small, allocator);
    ClipSampleBuffer* empty = CreateSampleBuffer(0, allocator);
    EXPECT_EQ(empty->values, nullptr);
    DestroyClipSampleBuffer(empty, allocator);
}

TEST(ClipSamplingDense, ASingleFrameIsEveryTime)
{
    memory::ChainedAllocator arena;
    ClipCurves curves;
    curves.denseFrames = 1;
    curves.denseCurves = 2;
    curves.sampleRate = 30.0f;
    curves.beginTime = 1.0f;
    curves.denseSamples = {4, 8};
    const Clip* clip = kinemotest::MakeClip(arena, curves);
    for (float time : {-100.0f, 0.99f, 1.0f, 1.01f, 1e9f})
    {
        float out[2] = {};
        SampleDenseClip(clip->m_DenseClip, out, time);
        EXPECT_EQ(out[0], 4.0f) << time;
        EXPECT_EQ(out[1], 8.0f) << time;
    }
}

TEST(ClipSamplingDense, FramesBeyondTheStoredSamplesDoNotCount)
{
    memory::ChainedAllocator arena;
    ClipCurves curves;
    curves.denseFrames = 1000;
    curves.denseCurves = 2;
    curves.sampleRate = 1.0f;
    curves.denseSamples = {1, 2, 3, 4, 5};
    const Clip* clip = kinemotest::MakeClip(arena, curves);
    float out[2] = {};
    SampleDenseClip(clip->m_DenseClip, out, 500.0f);
    EXPECT_EQ(out[0], 3.0f);
    EXPECT_EQ(out[1], 4.0f);
    curves.denseSamples = {1};
    const Clip* empty = kinemotest::MakeClip(arena, curves);
    SampleDenseClip(empty->m_DenseClip, out, 0.0f);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(FindDenseFrames(empty->m_DenseClip, 0.0f).row0, nullptr);
}

TEST(ClipSamplingMalformed, StreamsStayInBounds)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> stream;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"a key for a curve the clip does not have is skipped",
         KeyStream().Frame(0, {{7, 0, 0, 0, 9}, {1, 0, 0, 0, 2}}).Words(), {0, 2}},
        {"a frame running past the end ends the stream",
         KeyStream().Frame(0, {{0, 0, 0, 0, 3}}).Float(0.5f).Word(1000).Word(1).Words(), {3, 0}},
        {"a key count that overflows ends the stream",
         KeyStream().Frame(0, {{0, 0, 0, 0, 3}}).Float(0.5f).Word(0xFFFFFFFFu).Words(), {3, 0}},
        {"a header cut short ends the stream", KeyStream().Frame(0, {{1, 0, 0, 0, 4}}).Float(0.5f).Words(), {0, 4}},
    };
    for (const Case& c : cases)
    {
        memory::ChainedAllocator arena;
        ClipCurves curves;
        curves.stream = c.stream;
        curves.streamedCurves = 2;
        const Clip* clip = kinemotest::MakeClip(arena, curves);
        RecordingAllocator allocator;
        ClipSampleCache* cache = CreateClipSampleCache(*clip, 2, allocator);
        ClipSampleBuffer* buffer = CreateClipSampleBuffer(*clip, allocator);
        SampleClipCurves(*clip, 1.0f, *cache, *buffer);
        EXPECT_EQ(std::vector<float>(buffer->values, buffer->values + 2), c.expected) << c.what;
        EXPECT_LE(cache->readOffset, clip->m_StreamedClip.dataSize * 4) << c.what;
        // Sampling further reads nothing more.
        SampleClipCurves(*clip, 2.0f, *cache, *buffer);
        EXPECT_EQ(std::vector<float>(buffer->values, buffer->values + 2), c.expected) << c.what;
        DestroyClipSampleCache(cache, allocator);
        DestroyClipSampleBuffer(buffer, allocator);
    }
}

TEST(ClipSamplingMemory, NoMemoryGivesNoRecordAndLeaksNothing)
{
    memory::ChainedAllocator arena;
    const Clip* clip = kinemotest::MakeClip(arena, SamplingClipCurves());
    for (size_t budget = 0; budget < 2; ++budget)
    {
        RecordingAllocator cacheMemory(budget);
        EXPECT_EQ(CreateClipSampleCache(*clip, 7, cacheMemory), nullptr) << budget;
        RecordingAllocator bufferMemory(budget);
        EXPECT_EQ(CreateClipSampleBuffer(*clip, bufferMemory), nullptr) << budget;
    }
    RecordingAllocator allocator;
    DestroyClipSampleCache(nullptr, allocator);
    DestroyClipSampleBuffer(nullptr, allocator);
}
}
