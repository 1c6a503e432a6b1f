#include <benchmark/benchmark.h>
#include <cstdlib>

#include "Runtime/Core/Allocator/MemoryManager.h"

static void BM_DefaultLabel(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* p = QUORL_MALLOC(kMemDefault, 64);
        benchmark::DoNotOptimize(p);
        QUORL_FREE(kMemDefault, p);
    }
}
BENCHMARK(BM_DefaultLabel);

static void BM_Malloc(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* p = std::malloc(64);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_Malloc);
