// A parallel-for on the job system against a plain std::thread pool that takes the same ranges
// from a shared atomic index with as many workers (the calling thread helps on both sides; three
// workers on both, whatever the machine has, and the pool's threads watch for work as long as the
// job system's before they block), and
// against the same loop on one thread, the speed-up the job system gives. And the whole process's
// CPU time while every worker is started and out of work: the workers block, so an idle queue
// costs next to nothing (a queue whose workers polled would burn a core each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/Thread.h"
#include "AtomicIndexPool.h"
#include "BaselineRatio.h"

namespace
{
const int kMinimumItemsPerJob = 1024;
// Fixed, so that runs on machines of other sizes (or one shared with other work) stay comparable.
const uint32_t kWorkers = 3;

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

// What a side wrote, as one number: every side must have written the same outputs, as each item's
// result does not depend on the thread.
uint64_t OutputsOf(const Work& work)
{
    return BaselineRatio::DigestOf(work.output.data(), work.output.size() * sizeof(float));
}

std::string ItemsOf(const benchmark::State& state)
{
    return "/" + std::to_string(state.range(0));
}

void EnsureJobQueue()
{
    if (!HasWorkerJobQueue())
    {
        CurrentThread::InitMainThreadID();
        CreateWorkerJobQueue(kWorkers);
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
    QUORL_CHECK_RESULT_AT(state, ItemsOf(state), OutputsOf(work));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["workers"] = GetWorkerThreadCount();
}
BENCHMARK(BM_JobSystemParallelFor)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->UseRealTime();

static void BM_ThreadPoolFor(benchmark::State& state)
{
    EnsureJobQueue();
    static AtomicIndexPool pool(kWorkers);
    Work work = MakeWork(state.range(0));
    int items = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        int ranges = PartitionIndicesForJobs(work.ranges, items, kMinimumItemsPerJob);
        pool.ForEach(&TransformRange, &work, static_cast<unsigned>(ranges));
        benchmark::DoNotOptimize(work.output.data());
    }
    QUORL_CHECK_RESULT_AT(state, ItemsOf(state), OutputsOf(work));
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
    QUORL_CHECK_RESULT_AT(state, ItemsOf(state), OutputsOf(work));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SerialFor)->Arg(1 << 12)->Arg(1 << 16)->Arg(1 << 20)->UseRealTime();

QUORL_BASELINE_RATIO_GOAL(BM_JobSystemParallelFor, BM_ThreadPoolFor, 0.9);
QUORL_BASELINE_RATIO(BM_JobSystemParallelFor, BM_SerialFor);

namespace
{
double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void NoWork(void*, unsigned) {}
}

// Each iteration is an idle wait of 50 ms with every worker started; "cores" is the process's CPU
// time over those waits divided by their wall time (the measuring thread sleeps through them).
static void BM_IdleJobQueueProcessCpu(benchmark::State& state)
{
    EnsureJobQueue();
    WorkerJobQueue& queue = *GetWorkerJobQueue();
    JobSetHandle handle;
    SubmitJobForEach(handle, &NoWork, nullptr, static_cast<int>(4 * queue.GetWorkerCount()), nullptr, kJobSubmitRunnable);
    WaitForJobSet(handle);
    while (queue.GetSleepingWorkerCount() < queue.GetStartedWorkerCount())
        std::this_thread::yield();
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state)
    {
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        cpu += ProcessCpuSeconds() - cpuBefore;
        wall += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["workers"] = queue.GetStartedWorkerCount();
    state.counters["cores"] = wall > 0.0 ? cpu / wall : 0.0;
}
BENCHMARK(BM_IdleJobQueueProcessCpu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
