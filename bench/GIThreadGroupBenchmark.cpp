// One parallel phase on the GI kit's thread group of 4 engine worker threads against the same
// tasks on a plain pool of 4 threads (3 std::threads and the caller) that take them from a shared
// atomic index, in the same run. The group's threads block on their events as soon as a phase is
// done, so the pool's block at once too: the pair compares the two ways of sharing out a phase,
// not a watching pool against a sleeping group. The tasks are the kit's steps without a worker, so
// neither side leaves a result to check: its line says nothing of results, and the goals' table of
// scripts/bench-ratios.sh lists it among the pairs that check none.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "AtomicIndexPool.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kThreads = 4;

void BM_ThreadGroupExecute(benchmark::State& state)
{
    auto* group = QUORL_NEW(HLRTThreadGroup, kMemGI, kThreads);
    group->Start();
    GIKit::TaskRecord tasks[kThreads];
    for (int i = 0; i < kThreads; ++i)
        tasks[i] = GIKit::TaskRecord { nullptr, nullptr, i };
    for (auto _ : state)
        group->Execute(tasks, "Enlighten Solvers");
    group->Release();
}

void RunTaskStep(void*, unsigned index) { benchmark::DoNotOptimize(GIKit::ExecuteTaskStep(nullptr, static_cast<int>(index))); }

void BM_AtomicIndexPoolPhase(benchmark::State& state)
{
    AtomicIndexPool pool(kThreads - 1, std::chrono::nanoseconds::zero());
    for (auto _ : state)
        pool.ForEach(&RunTaskStep, nullptr, kThreads);
}
}

BENCHMARK(BM_ThreadGroupExecute)->UseRealTime();
BENCHMARK(BM_AtomicIndexPoolPhase)->UseRealTime();

QUORL_BASELINE_RATIO(BM_ThreadGroupExecute, BM_AtomicIndexPoolPhase);
