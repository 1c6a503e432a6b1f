/*
 * Turns any byte string into a bounded clip and drives the sampler over a fixed list of times,
 * adding up the results only so that they are read. InputReader decodes the bytes in order,
 * RunStreamedClipFuzzInput fills the clip from it and samples it, and MakeStreamedClipFuzzSeeds
 * writes its bytes in the order the run reads them. That order is the input format: a field added,
 * dropped or moved on one side has to change on the other too, or the seeds no longer describe the
 * clips they list.
 */
#pragma once
// The body of the muscle clip sampling fuzz target, shared by the libFuzzer program and the
// mutation test. An input's first byte picks how the clip is sampled (every curve at forward and
// backward times, or one curve at a time); then come the clip's counts, its constant and dense
// values, and its key stream as the rest of the bytes. Counts are bounded so an input stays small.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "ClipDataWriters.h"
#include "Runtime/Kinemo/ClipSampling.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

namespace streamedclipfuzz
{
constexpr uint8_t kSamplingModes = 2;
constexpr uint32_t kMaxCurves = 64;
constexpr uint32_t kMaxDenseSamples = 1024;

// Reads the input front to back through one position that stops at the end of the data. The bytes
// are borrowed, so they have to outlive the reader.
class InputReader
{
public:
    InputReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    uint32_t Word()
    {
        // Starting from zero lets a short tail be read: with 2 bytes left, only those are copied
        // and the other two stay 0. At the end the length is 0 and so is the result, so callers
        // need no end check.
        uint32_t word = 0;
        const size_t length = std::min(sizeof(word), m_Size - m_At);
        std::memcpy(&word, m_Data + m_At, length);
        m_At += length;
        return word;
    }
    float Float()
    {
        const uint32_t word = Word();
        float value;
        std::memcpy(&value, &word, sizeof(value));
        return value;
    }
    std::vector<float> Floats(uint32_t count)
    {
        std::vector<float> values;
        // The count comes from the input and may promise more than is there; stopping at the end
        // returns fewer values instead of padding with zeros.
        for (uint32_t i = 0; i < count && m_At < m_Size; ++i)
            values.push_back(Float());
        return values;
    }
    std::vector<uint32_t> RemainingWords()
    {
        std::vector<uint32_t> words;
        while (m_At < m_Size)
            words.push_back(Word());
        return words;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

inline void RunStreamedClipFuzzInput(const uint8_t* data, size_t size)
{
    // The mode byte has to exist: without this check, size - 1 would wrap to a huge length.
    if (size == 0)
        return;
    const uint8_t mode = data[0] % kSamplingModes;
    InputReader reader(data + 1, size - 1);
    kinemo::memory::ChainedAllocator arena;
    kinemo::Clip* clip = arena.Construct<kinemo::Clip>();
    // The modulus maps any word into 0 to 64, both ends included: 64 stays 64, 65 becomes 0 and
    // 100 becomes 35.
    clip->m_StreamedClip.curveCount = reader.Word() % (kMaxCurves + 1);
    kinemo::DenseClip& dense = clip->m_DenseClip;
    // Taken unbounded, so negative and huge frame counts reach the sampler, and nothing makes the
    // count agree with the number of dense samples read below.
    dense.m_FrameCount = int32_t(reader.Word());
    dense.m_CurveCount = reader.Word() % (kMaxCurves + 1);
    dense.m_SampleRate = reader.Float();
    dense.m_BeginTime = reader.Float();
    const uint32_t curvesWanted = reader.Word();
    const uint32_t constantCount = reader.Word() % (kMaxCurves + 1);
    const uint32_t denseSampleCount = reader.Word() % (kMaxDenseSamples + 1);
    kinemotest::CopyToArena(arena, reader.Floats(constantCount), clip->m_ConstantClip.dataSize, clip->m_ConstantClip.data);
    kinemotest::CopyToArena(arena, reader.Floats(denseSampleCount), dense.m_SampleArraySize, dense.m_SampleArray);
    // Has to be the last read, since it consumes everything that is left.
    kinemotest::CopyToArena(arena, reader.RemainingWords(), clip->m_StreamedClip.dataSize, clip->m_StreamedClip.data);

    kinemo::memory::ChainedAllocator memory;
    kinemo::ClipSampleCache* cache = kinemo::CreateClipSampleCache(*clip, curvesWanted, memory);
    kinemo::ClipSampleBuffer* buffer = kinemo::CreateClipSampleBuffer(*clip, memory);
    if (cache == nullptr || buffer == nullptr)
        return;
    // One cache serves all the times in turn, so their order matters: 0.25 repeats, 0.5 steps back
    // after 1.0, and the plain 2.0 at the end samples with whatever state the infinite and NaN
    // times left behind.
    const float times[] = {-1.0f, 0.0f, 0.25f, 0.25f, 1.0f, 0.5f, 3.0f, 1e30f, -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), 2.0f};
    // Volatile keeps the compiler from dropping the sums, and with them the reads of the sampled
    // values.
    volatile float sink = 0.0f;
    for (const float& time : times)
    {
        // The bound in the one-curve mode is inclusive, so it also asks for the index equal to the
        // curve count.
        if (mode == 0)
        {
            kinemo::SampleClipCurves(*clip, time, *cache, *buffer);
            for (uint32_t i = 0; i < buffer->count; ++i)
                sink = sink + buffer->values[i];
        }
        else
            for (uint32_t i = 0; i <= kinemo::ClipCurveCount(*clip); ++i)
                sink = sink + kinemo::SampleClipCurve(*clip, time, *cache, i);
    }
}

// A clip of each shape the sampler meets: streamed, dense and constant curves together, streamed
// only, and dense only with a single frame.
inline std::vector<std::vector<uint8_t>> MakeStreamedClipFuzzSeeds()
{
    struct Seed
    {
        uint8_t mode;
        uint32_t streamedCurves;
        int32_t denseFrames;
        uint32_t denseCurves;
        float rate, begin;
        uint32_t curvesWanted;
        std::vector<float> constants, denseSamples;
        std::vector<uint32_t> stream;
    };
    // In the first seed 3 streamed, 2 dense and 2 constant curves add up to the 7 wanted, and 3
    // frames of 2 dense curves take the 6 samples given.
    const Seed seeds[] = {
        {0, 3, 3, 2, 2.0f, 0.25f, 7, {7.5f, -3.0f}, {10, 100, 20, 200, 40, 400},
         kinemotest::KeyStream()
             .Frame(0.5f, {{0, 0, 0, 2, 1}, {1, 0, 0, 0, 5}})
             .Frame(1.0f, {{0, 0, 0, 0, 10}, {2, 0, 1, 0, 0}})
             .Frame(2.0f, {{1, 1, 0, 0, 0}})
             .Words()},
        {1, 2, 0, 0, 0.0f, 0.0f, 2, {}, {}, kinemotest::KeyStream().Frame(0.0f, {{0, 0, 0, 1, 0}, {1, 1, 1, 1, 1}}).Frame(0.75f, {{1, 0, 0, 0, 2}}).Words()},
        {0, 0, 1, 3, 30.0f, 1.0f, 4, {1.0f}, {4, 5, 6}, {}},
    };
    std::vector<std::vector<uint8_t>> inputs;
    for (const Seed& seed : seeds)
    {
        std::vector<uint8_t> bytes{seed.mode};
        // Appends raw bytes in host order, which is how Word reads them back.
        auto push = [&](const void* value, size_t length) {
            const auto* first = static_cast<const uint8_t*>(value);
            bytes.insert(bytes.end(), first, first + length);
        };
        const uint32_t constantCount = uint32_t(seed.constants.size()), sampleCount = uint32_t(seed.denseSamples.size());
        push(&seed.streamedCurves, 4);
        push(&seed.denseFrames, 4);
        push(&seed.denseCurves, 4);
        push(&seed.rate, 4);
        push(&seed.begin, 4);
        push(&seed.curvesWanted, 4);
        push(&constantCount, 4);
        push(&sampleCount, 4);
        push(seed.constants.data(), seed.constants.size() * 4);
        push(seed.denseSamples.data(), seed.denseSamples.size() * 4);
        push(seed.stream.data(), seed.stream.size() * 4);
        inputs.push_back(bytes);
    }
    return inputs;
}
}
