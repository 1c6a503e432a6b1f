#include <benchmark/benchmark.h>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "BaselineRatio.h"

// Growing an array one element at a time: engine array against the standard vector; both must
// hold the same 1024 values.
template<class Array>
static Array PushedInts()
{
    Array values;
    for (int i = 0; i < 1024; ++i)
        values.push_back(i);
    return values;
}

template<class Array>
static void PushBackInts(benchmark::State& state)
{
    for (auto _ : state)
    {
        Array values = PushedInts<Array>();
        benchmark::DoNotOptimize(values.data());
    }
    const Array values = PushedInts<Array>();
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(values.data(), values.size() * sizeof(int)));
}
BENCHMARK(PushBackInts<dynamic_array<int>>);
BENCHMARK(PushBackInts<std::vector<int>>);

QUORL_BASELINE_RATIO(PushBackInts<dynamic_array<int>>, PushBackInts<std::vector<int>>);
