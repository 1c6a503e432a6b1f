// The GI runtime's step of comparing what a frame asks for with what it holds: a target set of 10k
// keys (equal to the kept one, and with 1% changed) filled afresh from the frame's unsorted keys,
// then its difference from the kept set. The engine's hash-keyed sets against the plain form of
// the same work, a key vector filled and sorted, an equality test and std::set_difference both
// ways, in the same run. Each side keeps its current set in its own form outside the timing, and
// both must find every changed key once added and once removed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Runtime/GI/Enlighten/HashKeyedSet.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kKeys = 10000;

std::vector<Hash128> Keys(uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<Hash128> keys(kKeys);
    for (Hash128& key : keys)
    {
        key.u64[0] = random();
        key.u64[1] = random();
    }
    return keys;
}

// The target differs from the current set in changedPercent of its keys.
std::vector<Hash128> Changed(std::vector<Hash128> keys, int changedPercent)
{
    std::mt19937_64 random(99);
    for (int i = 0; i < kKeys * changedPercent / 100; ++i)
        keys[static_cast<size_t>(i) * 100 / std::max(changedPercent, 1)].u64[0] = random();
    return keys;
}

// Each changed key is one added and one removed.
void CheckChangeCount(benchmark::State& state, size_t changes)
{
    if (changes != static_cast<size_t>(2 * kKeys * state.range(0) / 100))
        state.SkipWithError("the difference did not find each changed key once each way");
}

void BM_HashKeyedSetDifference(benchmark::State& state)
{
    const std::vector<Hash128> keys = Keys(1);
    const std::vector<Hash128> frameKeys = Changed(keys, static_cast<int>(state.range(0)));
    HashKeyedSet<Hash128> current, target;
    for (const Hash128& key : keys)
        current.Append(key);
    size_t changes = 0;
    for (auto _ : state)
    {
        target.Clear();
        for (const Hash128& key : frameKeys)
            target.Append(key);
        SetDifference<Hash128, Hash128> difference;
        changes = static_cast<size_t>(HashKeyedSet<Hash128>::Difference(current, target, difference));
        benchmark::DoNotOptimize(changes);
    }
    CheckChangeCount(state, changes);
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), changes);
}

void BM_SortedVectorsSetDifference(benchmark::State& state)
{
    std::vector<Hash128> current = Keys(1);
    const std::vector<Hash128> frameKeys = Changed(current, static_cast<int>(state.range(0)));
    std::sort(current.begin(), current.end(), GIKeyLess());
    std::vector<Hash128> target;
    size_t changes = 0;
    for (auto _ : state)
    {
        target.assign(frameKeys.begin(), frameKeys.end());
        std::sort(target.begin(), target.end(), GIKeyLess());
        std::vector<Hash128> added, removed;
        if (target != current)
        {
            std::set_difference(target.begin(), target.end(), current.begin(), current.end(), std::back_inserter(added), GIKeyLess());
            std::set_difference(current.begin(), current.end(), target.begin(), target.end(), std::back_inserter(removed), GIKeyLess());
        }
        changes = added.size() + removed.size();
        benchmark::DoNotOptimize(changes);
    }
    CheckChangeCount(state, changes);
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), changes);
}
}

BENCHMARK(BM_HashKeyedSetDifference)->Arg(0)->Arg(1);
BENCHMARK(BM_SortedVectorsSetDifference)->Arg(0)->Arg(1);

QUORL_BASELINE_RATIO(BM_HashKeyedSetDifference, BM_SortedVectorsSetDifference);
