#include <benchmark/benchmark.h>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "BaselineRatio.h"

// Growing an array one element at a time: engine array against the standard vector.
template<class Array>
static void PushBackInts(benchmark::State& state)
{
    for (auto _ : state)
    {
        Array values;
        for (int i = 0; i < 1024; ++i)
            values.push_back(i);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(PushBackInts<dynamic_array<int>>);
BENCHMARK(PushBackInts<std::vector<int>>);

QUORL_BASELINE_RATIO(PushBackInts<dynamic_array<int>>, PushBackInts<std::vector<int>>);
