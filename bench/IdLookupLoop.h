#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// The timed loop of the id map benchmarks: every id looked up once per iteration, each lookup
// counted as an item. Answers what one more pass found, in lookup order, as one number: both
// sides of a pair must find the same.
template<class Id, class Find>
uint64_t LookUpEveryId(benchmark::State& state, const std::vector<Id>& ids, Find find)
{
    for (auto _ : state)
    {
        for (Id id : ids)
            benchmark::DoNotOptimize(find(id));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
    uint64_t digest = 14695981039346656037ull;
    for (Id id : ids)
        digest = (digest ^ reinterpret_cast<uintptr_t>(find(id))) * 1099511628211ull;
    return digest;
}
