// A parallel-for on the job system against a plain std::thread pool that takes the same ranges
// from a shared atomic index with as many workers (the calling thread helps on both sides), and
// against the same loop on one thread, the speed-up the job system gives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/Thread.h"
#include "AtomicIndexPool.h"
#include "BaselineRatio.h"

namespace
{
const int kMinimumItemsPerJob = 1024;

struct Work
{
    std::vector<float> input;
    std::vector<float> output;
    JobIndexRange ranges[16];
};

void Transform(Work& work, int64_t start, int64_t count)
{
    for (int64_t i = start; i < start + count; ++i)
        work.output[i] = std::sqrt(work.input[i]) * std::sin(work.input[i]) + std::cos(work.input[i] * 0.5f);
}

void TransformRange(void* data, unsigned index)
{
    Work& work = *static_cast<Work*>(data);
    Transform(work, work.ranges[index].start, work.ranges[index].count);
}

Work MakeWork(int64_t items)
{
    Work work;
    work.input.resize(items);
    work.output.resize(items);
    for (int64_t i = 0; i < items; ++i)
        work.input[i] = static_cast<float>(i % 1000) * 0.01f;
    return work;
}

void EnsureJobQueue()
{
    if (!HasWorkerJobQueue())
    {
        CurrentThread::InitMainThreadID();
        CreateWorkerJobQueue();
    }
}
}

static void BM_JobSystemParallelFor(benchmark::State& state)
{
    EnsureJobQueue();
    Work work = MakeWork(state.range(0));
    int items = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        int ranges = PartitionIndicesForJobs(work.ranges, items, kMinimumItemsPerJob);
        JobSetHandle handle;
        SubmitJobForEach(handle, &TransformRange, &work, ranges, nullptr, kJobSubmitRunnable);
        WaitForJobSet(handle);
        benchmark::DoNotOptimize(work.output.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["workers"] = GetWorkerThreadCount();
}
BENCHMARK(BM_JobSystemParallelFor)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->UseRealTime();

static void BM_ThreadPoolFor(benchmark::State& state)
{
    EnsureJobQueue();
    static AtomicIndexPool pool(GetWorkerThreadCount());
    Work work = MakeWork(state.range(0));
    int items = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        int ranges = PartitionIndicesForJobs(work.ranges, items, kMinimumItemsPerJob);
        pool.ForEach(&TransformRange, &work, static_cast<unsigned>(ranges));
        benchmark::DoNotOptimize(work.output.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["workers"] = pool.GetWorkerCount();
}
BENCHMARK(BM_ThreadPoolFor)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->UseRealTime();

static void BM_SerialFor(benchmark::State& state)
{
    Work work = MakeWork(state.range(0));
    for (auto _ : state)
    {
        Transform(work, 0, state.range(0));
        benchmark::DoNotOptimize(work.output.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SerialFor)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->UseRealTime();

QUORL_BASELINE_RATIO_GOAL(BM_JobSystemParallelFor, BM_ThreadPoolFor, 0.9);
QUORL_BASELINE_RATIO(BM_JobSystemParallelFor, BM_SerialFor);
