// Allocate/free cost per label against the platform heap, on 1 and 8 threads.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "BaselineRatio.h"
#include "EngineMainThread.h"

namespace
{
constexpr int kBatch = 32;
constexpr size_t kWorkerTempSize = 256 * 1024;

// Benchmark worker threads are engine threads for the run: each gets its own temporary allocator.
// The main thread has had its own since start-up and must not clean it up here.
class EngineThreadScope
{
public:
    EngineThreadScope() : m_Worker(!CurrentThread::IsMainThread())
    {
        if (m_Worker)
            GetAllocationRouter().ThreadInitialize(kWorkerTempSize);
    }
    ~EngineThreadScope()
    {
        if (m_Worker)
            GetAllocationRouter().ThreadCleanup();
    }

private:
    bool m_Worker;
};

// A batch allocated and then freed newest first, the way scratch memory is used.
template<class Allocate, class Free>
void RunBatches(benchmark::State& state, Allocate allocate, Free free)
{
    EngineThreadScope scope;
    const size_t size = static_cast<size_t>(state.range(0));
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (void*& block : blocks)
            block = allocate(size);
        benchmark::DoNotOptimize(blocks);
        for (int i = kBatch - 1; i >= 0; --i)
            free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template<MemoryLabel Label>
void BM_Label(benchmark::State& state)
{
    RunBatches(
        state, [](size_t size) { return QUORL_MALLOC(Label, size); }, [](void* block) { QUORL_FREE(Label, block); });
}

void BM_Malloc(benchmark::State& state)
{
    RunBatches(
        state, [](size_t size) { return std::malloc(size); }, [](void* block) { std::free(block); });
}
}

#define ALLOCATOR_BENCHMARK(function) BENCHMARK(function)->Arg(64)->Arg(4096)->Threads(1)->Threads(8)->UseRealTime()

ALLOCATOR_BENCHMARK(BM_Malloc);
ALLOCATOR_BENCHMARK(BM_Label<kMemTempAlloc>);
ALLOCATOR_BENCHMARK(BM_Label<kMemDefault>);
ALLOCATOR_BENCHMARK(BM_Label<kMemTempJobAlloc>);

int main(int argc, char** argv) { return RunBenchmarksOnEngineMainThread(argc, argv); }

QUORL_BASELINE_RATIO(BM_Label<kMemDefault>, BM_Malloc);
QUORL_BASELINE_RATIO(BM_Label<kMemTempAlloc>, BM_Malloc);
QUORL_BASELINE_RATIO(BM_Label<kMemTempJobAlloc>, BM_Malloc);
