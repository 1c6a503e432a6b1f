#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// The timed loop of the id map benchmarks: every id looked up once per iteration, each lookup
// counted as an item.
template<class Id, class Find>
void LookUpEveryId(benchmark::State& state, const std::vector<Id>& ids, Find find)
{
    for (auto _ : state)
    {
        for (Id id : ids)
            benchmark::DoNotOptimize(find(id));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
