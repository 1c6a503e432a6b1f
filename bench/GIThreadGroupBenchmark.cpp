// One parallel phase on the GI kit's thread group of 4 engine worker threads against creating and
// joining 4 std::threads for the phase, in the same run.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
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

void BM_ThreadsPerPhase(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([i] { benchmark::DoNotOptimize(GIKit::ExecuteTaskStep(nullptr, i)); });
        for (std::thread& thread : threads)
            thread.join();
    }
}
}

BENCHMARK(BM_ThreadGroupExecute)->UseRealTime();
BENCHMARK(BM_ThreadsPerPhase)->UseRealTime();

// Goal: at least 5x creating and joining the threads per phase.
QUORL_BASELINE_RATIO(BM_ThreadGroupExecute, BM_ThreadsPerPhase);
