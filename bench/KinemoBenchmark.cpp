// The animation runtime core's per-frame work. Streamed clip sampling plays a 10 s clip of 300
// curves forward at 60 frames a second through the sample cache, against each curve's own sorted
// keys walked forward from a cursor the curve keeps between frames; both must reach the same last
// frame's values. Mixer blending accumulates four
// inputs and finishes over 1000 floats, 200 positions and 200 quaternions, against a plain
// weighted-sum loop (goal: within 1.5x).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "Runtime/Kinemo/ClipSampling.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/ValueArrayBlend.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

namespace
{
using kinemo::math::float3;
using kinemo::math::float4;

// Both sides of the playback pair sample this many curves each frame, and it is also the curve
// count the sample cache is created for.
constexpr uint32_t kCurves = 300;
constexpr float kClipLength = 10.0f;
// Spread over the 10 s clip, these frames lie 1/30 s apart, the last one at 299/30, about 9.97 s.
constexpr int kKeyFrames = 300;
// At 60 frames a second this covers the clip once. The last sample, at 599/60 or about 9.98 s,
// falls after the last key frame.
constexpr int kPlaybackFrames = 600;

// One cubic segment of a curve, in force from its time until the curve's next key. Coefficients
// run from the cube down to the constant.
struct TimedKey
{
    float time;
    float c[4];
};

// Horner's form over the time since the key, so c[3] is the value at the key itself. With c = {1,
// 2, 3, 4} and 2 s past the key: ((1 * 2 + 2) * 2 + 3) * 2 + 4 = 26.
float Evaluate(const TimedKey& key, float time)
{
    const float x = time - key.time;
    return ((key.c[0] * x + key.c[1]) * x + key.c[2]) * x + key.c[3];
}

// Every curve has a key at 0 and then at irregular frames; the same keys go into the stream and
// into each curve's own sorted list.
struct StreamedClipData
{
    // Writes the stream as 32-bit words, frame by frame in rising time: the time, the number of
    // keys, then five words for each key (curve index and four coefficients). Frame 0 keys all 300
    // curves and so takes 2 + 300 * 5 = 1502 words.
    StreamedClipData()
    {
        // The fixed seed gives both benchmarks the same clip; without it their last frames could
        // not be compared.
        std::mt19937 random(68);
        std::uniform_real_distribution<float> coefficient(-1.0f, 1.0f);
        perCurve.resize(kCurves);
        std::vector<uint32_t> words;
        // Copies the float's bits into a word. A plain conversion would cut 0.5 down to 0.
        auto pushFloat = [&](float value) {
            uint32_t word;
            std::memcpy(&word, &value, sizeof(word));
            words.push_back(word);
        };
        for (int frame = 0; frame < kKeyFrames; ++frame)
        {
            // Key frame k and playback frame 2k are both k/30 rounded once to float, so their
            // times are equal and a key starts exactly on a playback frame.
            const float time = kClipLength * float(frame) / float(kKeyFrames);
            // The curves are picked before anything is written because the stream holds the count
            // ahead of the keys. After frame 0 each curve is keyed with a chance of one in four,
            // about 75 curves a frame.
            std::vector<uint32_t> keyed;
            for (uint32_t curve = 0; curve < kCurves; ++curve)
                if (frame == 0 || random() % 4 == 0)
                    keyed.push_back(curve);
            pushFloat(time);
            words.push_back(uint32_t(keyed.size()));
            for (uint32_t curve : keyed)
            {
                TimedKey key{time, {coefficient(random), coefficient(random), coefficient(random), coefficient(random)}};
                perCurve[curve].push_back(key);
                words.push_back(curve);
                for (float c : key.c)
                    pushFloat(c);
            }
        }
        clip = arena.Construct<kinemo::Clip>();
        // The word list dies with the constructor, so the clip must point at a copy in the arena,
        // which lives as long as the clip.
        auto* data = static_cast<uint32_t*>(arena.Allocate(words.size() * sizeof(uint32_t), alignof(uint32_t)));
        std::copy(words.begin(), words.end(), data);
        clip->m_StreamedClip.data = data;
        // Counted in 32-bit words, not bytes.
        clip->m_StreamedClip.dataSize = uint32_t(words.size());
        clip->m_StreamedClip.curveCount = kCurves;
    }

    kinemo::memory::ChainedAllocator arena;
    kinemo::Clip* clip = nullptr;
    // Indexed by curve. Each list starts with a key at 0 and rises in time, which the forward
    // cursor relies on.
    std::vector<std::vector<TimedKey>> perCurve;
};

float PlaybackTime(int frame)
{
    return float(frame) / 60.0f;
}
}

// Cache and buffer are made once and kept for the whole run. Each new iteration therefore takes
// the same cache from about 9.98 s back to 0 before playing forward again.
static void BM_StreamedClipForwardPlayback(benchmark::State& state)
{
    StreamedClipData data;
    kinemo::memory::ChainedAllocator memory;
    kinemo::ClipSampleCache* cache = kinemo::CreateClipSampleCache(*data.clip, kCurves, memory);
    kinemo::ClipSampleBuffer* buffer = kinemo::CreateClipSampleBuffer(*data.clip, memory);
    for (auto _ : state)
    {
        for (int frame = 0; frame < kPlaybackFrames; ++frame)
        {
            kinemo::SampleClipCurves(*data.clip, PlaybackTime(frame), *cache, *buffer);
            benchmark::DoNotOptimize(buffer->values);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPlaybackFrames * kCurves);
    // The buffer still holds the last playback frame, the same moment the per-curve side ends on.
    QUORL_CHECK_CLOSE_RESULT(state, std::vector<float>(buffer->values, buffer->values + buffer->count), 1e-4f);
}
BENCHMARK(BM_StreamedClipForwardPlayback);

static void BM_PerCurveForwardCursor(benchmark::State& state)
{
    StreamedClipData data;
    std::vector<float> values(kCurves);
    // The key each curve's last sample fell in, or -1 before its first key.
    std::vector<int> cursors(kCurves);
    for (auto _ : state)
    {
        // Cursors only move forward, so each pass has to put them back before the first key.
        // Otherwise the second pass would evaluate its early frames with the last keys and
        // negative offsets.
        std::fill(cursors.begin(), cursors.end(), -1);
        for (int frame = 0; frame < kPlaybackFrames; ++frame)
        {
            const float time = PlaybackTime(frame);
            for (uint32_t curve = 0; curve < kCurves; ++curve)
            {
                const std::vector<TimedKey>& keys = data.perCurve[curve];
                int& cursor = cursors[curve];
                // A key counts from its own time on, hence the <=. The bound on the key count
                // leaves the cursor on the last key once the list runs out.
                while (cursor + 1 < int(keys.size()) && keys[size_t(cursor + 1)].time <= time)
                    ++cursor;
                // With this clip the first key at 0 has been taken by frame 0; the zero covers a
                // curve that has no key yet.
                values[curve] = cursor < 0 ? 0.0f : Evaluate(keys[size_t(cursor)], time);
            }
            benchmark::DoNotOptimize(values.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPlaybackFrames * kCurves);
    QUORL_CHECK_CLOSE_RESULT(state, values, 1e-4f);
}
BENCHMARK(BM_PerCurveForwardCursor);

QUORL_BASELINE_RATIO(BM_StreamedClipForwardPlayback, BM_PerCurveForwardCursor);

namespace
{
constexpr uint32_t kBlendFloats = 1000;
constexpr uint32_t kBlendPositions = 200;
constexpr uint32_t kBlendQuaternions = 200;
constexpr int kBlendInputs = 4;
// The weights add up to 1, so the plain float and position sums need no division afterwards.
constexpr float kInputWeights[kBlendInputs] = {0.1f, 0.2f, 0.3f, 0.4f};

// No component is negative and w is positive before normalizing, so any two inputs have a positive
// dot product and lie in the same hemisphere. The plain loop can therefore add them without a sign
// test.
float4 InputRotation(int input, uint32_t i)
{
    return kinemo::math::Normalize(float4(0.1f * float(input), 0.01f * float(i % 17), 0.2f, 1.0f));
}

// A mixer's records for one constant of the three kinds, with its inputs filled.
struct MixerRecords
{
    MixerRecords()
    {
        std::vector<kinemo::ValueConstant> values;
        const std::pair<uint32_t, uint32_t> kinds[] = {
            {kinemo::kFloatValueType, kBlendFloats}, {kinemo::kPositionValueType, kBlendPositions}, {kinemo::kQuaternionValueType, kBlendQuaternions}};
        // The first field runs on over all 1400 values while the last restarts for each kind: the
        // first position gets 1000 and 0, the first quaternion 1200 and 0.
        for (const auto& [type, count] : kinds)
            for (uint32_t i = 0; i < count; ++i)
                values.push_back({uint32_t(values.size()), 0, type, i});
        constant = arena.Construct<kinemo::ValueArrayConstant>();
        auto* stored = static_cast<kinemo::ValueConstant*>(arena.Allocate(values.size() * sizeof(kinemo::ValueConstant), 4));
        std::copy(values.begin(), values.end(), stored);
        // Array and count must be set before the calls below, which create every record from this
        // constant.
        constant->m_ValueArray = stored;
        constant->m_Count = uint32_t(values.size());
        output = kinemo::CreateValueArray(*constant, arena);
        outputMask = kinemo::CreateValueArrayMask(*constant, arena);
        inputMask = kinemo::CreateValueArrayMask(*constant, arena);
        weights = kinemo::CreateValueArrayWeight(*constant, arena);
        // One mask, with every value on, serves all four inputs.
        kinemo::ValueArrayMaskFill(*inputMask, 1);
        for (int input = 0; input < kBlendInputs; ++input)
        {
            inputs[input] = kinemo::CreateValueArray(*constant, arena);
            for (uint32_t i = 0; i < kBlendFloats; ++i)
                inputs[input]->m_FloatValues[i] = float(i + input);
            for (uint32_t i = 0; i < kBlendPositions; ++i)
                inputs[input]->m_PositionValues[i] = float3(float(i), float(input), 1.0f);
            for (uint32_t i = 0; i < kBlendQuaternions; ++i)
                inputs[input]->m_QuaternionValues[i] = InputRotation(input, i);
        }
    }

    kinemo::memory::ChainedAllocator arena{1 << 16};
    kinemo::ValueArrayConstant* constant = nullptr;
    kinemo::ValueArray* output = nullptr;
    kinemo::ValueArray* inputs[kBlendInputs] = {};
    kinemo::ValueArrayMask* outputMask = nullptr;
    kinemo::ValueArrayMask* inputMask = nullptr;
    kinemo::ValueArrayWeight* weights = nullptr;
};

// The same sums as plain arrays, no masks, weights or hemisphere tests.
struct PlainInputs
{
    std::vector<float> floats[kBlendInputs];
    std::vector<float3> positions[kBlendInputs];
    std::vector<float4> quaternions[kBlendInputs];
};
}

static void BM_ValueArrayMixerBlend(benchmark::State& state)
{
    MixerRecords records;
    for (auto _ : state)
    {
        // Each iteration starts a new blend by clearing this mask. Output and weights are not
        // reset here and enter the first accumulate as the last iteration left them.
        kinemo::ValueArrayMaskClear(*records.outputMask);
        for (int input = 0; input < kBlendInputs; ++input)
            kinemo::ValueArrayBlendAccumulate(*records.output, *records.weights, *records.outputMask, *records.inputs[input],
                                              *records.inputMask, kInputWeights[input]);
        // Runs once, after the last input has been accumulated.
        kinemo::ValueArrayBlendFinish(*records.output, *records.outputMask, *records.weights, nullptr);
        benchmark::DoNotOptimize(records.output->m_QuaternionValues.Get());
        benchmark::ClobberMemory();
    }
    // Counts the 1400 blended values, not the four contributions to each; the plain loop counts
    // the same way.
    state.SetItemsProcessed(state.iterations() * (kBlendFloats + kBlendPositions + kBlendQuaternions));
}
BENCHMARK(BM_ValueArrayMixerBlend);

static void BM_PlainWeightedSum(benchmark::State& state)
{
    // Building the same records gives this side the same inputs; they are copied to plain vectors
    // before timing starts.
    MixerRecords records;
    PlainInputs plain;
    for (int input = 0; input < kBlendInputs; ++input)
    {
        const kinemo::ValueArray& source = *records.inputs[input];
        plain.floats[input].assign(source.m_FloatValues.Get(), source.m_FloatValues.Get() + kBlendFloats);
        plain.positions[input].assign(source.m_PositionValues.Get(), source.m_PositionValues.Get() + kBlendPositions);
        plain.quaternions[input].assign(source.m_QuaternionValues.Get(), source.m_QuaternionValues.Get() + kBlendQuaternions);
    }
    std::vector<float> floats(kBlendFloats);
    std::vector<float3> positions(kBlendPositions);
    std::vector<float4> quaternions(kBlendQuaternions);
    for (auto _ : state)
    {
        // The loops below add to what is there, so without this reset every iteration would pile
        // onto the one before.
        std::fill(floats.begin(), floats.end(), 0.0f);
        std::fill(positions.begin(), positions.end(), float3());
        std::fill(quaternions.begin(), quaternions.end(), float4());
        for (int input = 0; input < kBlendInputs; ++input)
        {
            const float w = kInputWeights[input];
            // Input k holds i + k, so float 5 becomes 0.1 * 5 + 0.2 * 6 + 0.3 * 7 + 0.4 * 8 = 7.
            for (uint32_t i = 0; i < kBlendFloats; ++i)
                floats[i] += w * plain.floats[input][i];
            for (uint32_t i = 0; i < kBlendPositions; ++i)
            {
                const float3& p = plain.positions[input][i];
                positions[i] = float3(positions[i].x + w * p.x, positions[i].y + w * p.y, positions[i].z + w * p.z);
            }
            for (uint32_t i = 0; i < kBlendQuaternions; ++i)
            {
                const float4& q = plain.quaternions[input][i];
                float4& sum = quaternions[i];
                sum = float4(sum.x + w * q.x, sum.y + w * q.y, sum.z + w * q.z, sum.w + w * q.w);
            }
        }
        // A weighted sum of differing unit quaternions is shorter than 1 and has to be scaled
        // back. Its length cannot be zero, since every input has a positive w.
        for (float4& q : quaternions)
        {
            const float inverse = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            q = float4(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
        }
        benchmark::DoNotOptimize(quaternions.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kBlendFloats + kBlendPositions + kBlendQuaternions));
}
BENCHMARK(BM_PlainWeightedSum);

// A budget, not a baseline: the mixer's blend (masks, weights, the quaternions' hemisphere tests)
// against the same blend's weighted sums alone.
QUORL_BUDGET_RATIO(BM_ValueArrayMixerBlend, BM_PlainWeightedSum);
