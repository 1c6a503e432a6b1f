#include <benchmark/benchmark.h>

#include "Platform/Vaxo/VaxoRuntime.h"
#include "BaselineRatio.h"
#include "NearlySortedKeys.h"

// The quad batches' stable sort (200 nearly sorted keys, one element moved per frame) against
// std::stable_sort on the same data, on the managed runtime started in this process.
namespace
{
constexpr int kKeyCount = 200;

void StartSortRuntime()
{
    static const bool started = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        return true;
    }();
    (void)started;
}

void BM_SortByKeysNearlySorted(benchmark::State& state)
{
    StartSortRuntime();
    QUORL_CHECK_RESULT(state, NearlySortedKeys::RunSortByKeys(state, kKeyCount));
}
BENCHMARK(BM_SortByKeysNearlySorted);

void BM_StableSortNearlySorted(benchmark::State& state) { QUORL_CHECK_RESULT(state, NearlySortedKeys::RunStableSort(state, kKeyCount)); }
BENCHMARK(BM_StableSortNearlySorted);

QUORL_BASELINE_RATIO(BM_SortByKeysNearlySorted, BM_StableSortNearlySorted);
}
