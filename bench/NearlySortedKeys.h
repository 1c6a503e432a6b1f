#pragma once
// The re-sort a quad batch makes when one quad's draw order changed: ids in draw order with their
// keys, one element moved each frame (a different one each time), sorted again. The game's
// insertion sort on the managed arrays against std::stable_sort of the same (key, id) pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Game/Util/MathUtil.h"
#include "Platform/Vaxo/VaxoArray.h"

namespace NearlySortedKeys
{
constexpr int kFrames = 64;

// The keys of each frame: 0, 1, 2, ... with the key of one element raised past a fifth of the others.
inline std::vector<std::vector<float>> KeysOfFrames(int count)
{
    std::vector<std::vector<float>> frames(kFrames, std::vector<float>(count));
    for (int frame = 0; frame < kFrames; ++frame)
    {
        for (int i = 0; i < count; ++i)
            frames[frame][i] = static_cast<float>(i);
        frames[frame][(frame * 7) % count] += static_cast<float>(count / 5) + 0.5f;
    }
    return frames;
}

// The ids in the order the first frame's keys sort them, as one number: both sides must reach it.
inline uint64_t OrderDigest(const std::vector<int32_t>& ids)
{
    uint64_t digest = 14695981039346656037ull;
    for (const int32_t id : ids)
        digest = (digest ^ uint64_t(id)) * 1099511628211ull;
    return digest;
}

// Each side runs its frames, then sorts the first frame once more and answers the order it found.
inline uint64_t RunSortByKeys(benchmark::State& state, int count)
{
    VArrayOf<int32_t>* ids = Vaxo::NewArrayOf<int32_t>(count);
    VArrayOf<float>* keys = Vaxo::NewArrayOf<float>(count);
    const std::vector<std::vector<float>> frames = KeysOfFrames(count);
    int frame = 0;
    for (auto _ : state)
    {
        const std::vector<float>& next = frames[frame++ % kFrames];
        for (int i = 0; i < count; ++i)
        {
            VArrayElements<int32_t>(ids)[i] = i;
            VArrayElements<float>(keys)[i] = next[i];
        }
        Game::MathUtil::SortByKeys(ids, keys);
        benchmark::DoNotOptimize(VArrayElements<int32_t>(ids)[0]);
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (int i = 0; i < count; ++i)
    {
        VArrayElements<int32_t>(ids)[i] = i;
        VArrayElements<float>(keys)[i] = frames[0][i];
    }
    Game::MathUtil::SortByKeys(ids, keys);
    return OrderDigest({VArrayElements<int32_t>(ids), VArrayElements<int32_t>(ids) + count});
}

inline uint64_t RunStableSort(benchmark::State& state, int count)
{
    std::vector<std::pair<float, int>> pairs(count);
    const std::vector<std::vector<float>> frames = KeysOfFrames(count);
    int frame = 0;
    for (auto _ : state)
    {
        const std::vector<float>& next = frames[frame++ % kFrames];
        for (int i = 0; i < count; ++i)
            pairs[i] = {next[i], i};
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(pairs[0].second);
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (int i = 0; i < count; ++i)
        pairs[i] = {frames[0][i], i};
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> order;
    for (const auto& [key, id] : pairs)
        order.push_back(id);
    return OrderDigest(order);
}
}
