#pragma once
// The re-sort a quad batch makes when one quad's draw order changed: ids in draw order with their
// keys, one element moved each frame (a different one each time), sorted again. The game's
// insertion sort on the managed arrays against std::stable_sort of the same (key, id) pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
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

inline void RunSortByKeys(benchmark::State& state, int count)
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
}

inline void RunStableSort(benchmark::State& state, int count)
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
}
}
