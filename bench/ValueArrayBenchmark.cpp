// Filling an animator's value array from one clip sample: 300 positions, 300 rotations (half from
// quaternion curves, half composed from Euler curves) and 100 floats, with their masks, against a
// plain gather copy of the same floats by index (goal: within 3x, a ratio of at least 0.33).
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "Runtime/Kinemo/ValueArrayClip.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"

namespace
{
constexpr uint32_t kPositions = 300, kRotations = 300, kFloats = 100;

// The clip's curves in a shuffled order, so neither side reads the sample buffer in sequence.
struct ClipSampleSetUp
{
    kinemo::memory::ChainedAllocator arena;
    kinemo::ValueArrayConstant constant;
    kinemo::ValueArray* defaults = nullptr;
    kinemo::ValueArray* output = nullptr;
    kinemo::ValueArrayMask* mask = nullptr;
    kinemo::ClipValueIndexMap map;
    std::vector<float> samples;
    kinemo::ClipSampleBuffer buffer;
    // The same reads as plain float gathers: one source index per copied float.
    std::vector<int32_t> gather;

    ClipSampleSetUp()
    {
        std::vector<kinemo::ValueConstant> values;
        for (uint32_t i = 0; i < kPositions; ++i)
            values.push_back({i, 0, kinemo::kPositionValueType, i});
        for (uint32_t i = 0; i < kRotations; ++i)
            values.push_back({i, 0, kinemo::kQuaternionValueType, i});
        for (uint32_t i = 0; i < kFloats; ++i)
            values.push_back({i, 0, kinemo::kFloatValueType, i});
        auto* stored = static_cast<kinemo::ValueConstant*>(arena.Allocate(values.size() * sizeof(kinemo::ValueConstant), 4));
        std::copy(values.begin(), values.end(), stored);
        constant.m_Count = uint32_t(values.size());
        constant.m_ValueArray = stored;
        defaults = kinemo::CreateValueArray(constant, arena);
        output = kinemo::CreateValueArray(constant, arena);
        mask = kinemo::CreateValueArrayMask(constant, arena);
        kinemo::CreateClipValueIndexMap(map, constant, arena);

        // Curve blocks: 3 floats per position, 4 per quaternion rotation, 3 per Euler rotation, 1 per float.
        std::vector<uint32_t> blockSizes;
        blockSizes.insert(blockSizes.end(), kPositions, 3);
        for (uint32_t i = 0; i < kRotations; ++i)
            blockSizes.push_back(i % 2 == 0 ? 4 : 3);
        blockSizes.insert(blockSizes.end(), kFloats, 1);
        std::vector<uint32_t> order(blockSizes.size());
        std::iota(order.begin(), order.end(), 0u);
        std::mt19937 random(132);
        std::shuffle(order.begin(), order.end(), random);
        std::vector<int32_t> start(blockSizes.size());
        int32_t next = 0;
        for (uint32_t block : order)
        {
            start[block] = next;
            next += int32_t(blockSizes[block]);
        }
        std::uniform_real_distribution<float> value(-90.0f, 90.0f);
        samples.resize(size_t(next));
        for (float& sample : samples)
            sample = value(random);
        buffer = {samples.data(), uint32_t(samples.size())};

        for (uint32_t i = 0; i < kPositions; ++i)
            map.m_PositionIndex[i] = int16_t(start[i]);
        for (uint32_t i = 0; i < kRotations; ++i)
        {
            int16_t* curves = i % 2 == 0 ? map.m_QuaternionIndex : map.m_EulerIndex;
            curves[i] = int16_t(start[kPositions + i]);
            map.m_RotationOrder[i] = int16_t(i % 6);
        }
        for (uint32_t i = 0; i < kFloats; ++i)
            map.m_FloatIndex[i] = int16_t(start[kPositions + kRotations + i]);
        for (size_t block = 0; block < blockSizes.size(); ++block)
            for (uint32_t k = 0; k < blockSizes[block]; ++k)
                gather.push_back(start[block] + int32_t(k));
    }
};

void BM_FillValuesFromClipSample(benchmark::State& state)
{
    ClipSampleSetUp setUp;
    for (auto _ : state)
    {
        kinemo::FillValuesFromClipSample(*setUp.defaults, setUp.buffer, setUp.map, sizeof(int32_t), *setUp.output, *setUp.mask, false);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillValuesFromClipSample);

void BM_PlainGatherCopy(benchmark::State& state)
{
    ClipSampleSetUp setUp;
    std::vector<float> out(setUp.gather.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < setUp.gather.size(); ++i)
            out[i] = setUp.samples[size_t(setUp.gather[i])];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainGatherCopy);

// A budget, not a baseline: the fill (masks, rotations composed from Euler curves) against the
// same fill without them, its gather copy of the floats alone.
QUORL_BUDGET_RATIO(BM_FillValuesFromClipSample, BM_PlainGatherCopy);
}
