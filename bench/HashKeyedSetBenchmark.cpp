// Difference of two GI hash-keyed sets of 10k keys (equal, and with 1% changed) against the plain
// form of the same kept sets, two sorted key vectors, and std::set_difference both ways, in the
// same run: each side keeps its sets in its own form outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <random>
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

void BM_HashKeyedSetDifference(benchmark::State& state)
{
    const std::vector<Hash128> keys = Keys(1);
    HashKeyedSet<Hash128> current, target;
    for (const Hash128& key : keys)
        current.Append(key);
    for (const Hash128& key : Changed(keys, static_cast<int>(state.range(0))))
        target.Append(key);
    for (auto _ : state)
    {
        SetDifference<Hash128, Hash128> difference;
        benchmark::DoNotOptimize(HashKeyedSet<Hash128>::Difference(current, target, difference));
    }
}

void BM_SortedVectorsSetDifference(benchmark::State& state)
{
    std::vector<Hash128> current = Keys(1);
    std::vector<Hash128> target = Changed(current, static_cast<int>(state.range(0)));
    std::sort(current.begin(), current.end(), GIKeyLess());
    std::sort(target.begin(), target.end(), GIKeyLess());
    for (auto _ : state)
    {
        std::vector<Hash128> added, removed;
        std::set_difference(target.begin(), target.end(), current.begin(), current.end(), std::back_inserter(added), GIKeyLess());
        std::set_difference(current.begin(), current.end(), target.begin(), target.end(), std::back_inserter(removed), GIKeyLess());
        benchmark::DoNotOptimize(added.size() + removed.size());
    }
}
}

BENCHMARK(BM_HashKeyedSetDifference)->Arg(0)->Arg(1);
BENCHMARK(BM_SortedVectorsSetDifference)->Arg(0)->Arg(1);

QUORL_BASELINE_RATIO(BM_HashKeyedSetDifference, BM_SortedVectorsSetDifference);
