// Allocate/free cost per label against the platform heap, on 1 and 8 threads.
#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdlib>
#include <thread>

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

// The two heaps compared: the engine's, under a label, and the platform's.
template<MemoryLabel Label>
struct LabelHeap
{
    static void* Allocate(size_t size) { return QUORL_MALLOC(Label, size); }
    static void Free(void* block) { QUORL_FREE(Label, block); }
};

struct PlatformHeap
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void Free(void* block) { std::free(block); }
};

// A batch allocated and then freed newest first, the way scratch memory is used.
template<class Heap>
void RunBatches(benchmark::State& state)
{
    EngineThreadScope scope;
    const size_t size = static_cast<size_t>(state.range(0));
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (void*& block : blocks)
            block = Heap::Allocate(size);
        benchmark::DoNotOptimize(blocks);
        for (int i = kBatch - 1; i >= 0; --i)
            Heap::Free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template<MemoryLabel Label>
void BM_Label(benchmark::State& state)
{
    RunBatches<LabelHeap<Label>>(state);
}

void BM_Malloc(benchmark::State& state) { RunBatches<PlatformHeap>(state); }

// Blocks handed from the thread that makes them to the thread that frees them, one ring per run.
class HandOverRing
{
public:
    void Push(void* block)
    {
        const size_t tail = m_Tail.load(std::memory_order_relaxed);
        while (tail - m_Head.load(std::memory_order_acquire) == kCapacity)
            std::this_thread::yield();
        m_Slots[tail % kCapacity] = block;
        m_Tail.store(tail + 1, std::memory_order_release);
    }
    void* Pop()
    {
        const size_t head = m_Head.load(std::memory_order_relaxed);
        while (m_Tail.load(std::memory_order_acquire) == head)
            std::this_thread::yield();
        void* block = m_Slots[head % kCapacity];
        m_Head.store(head + 1, std::memory_order_release);
        return block;
    }

private:
    static constexpr size_t kCapacity = 8 * kBatch;
    alignas(64) std::atomic<size_t> m_Head { 0 };
    alignas(64) std::atomic<size_t> m_Tail { 0 };
    void* m_Slots[kCapacity] = {};
};

// Thread 0 only allocates and thread 1 only frees: the allocating thread's own count grows without
// end while the total stays at the blocks in flight. Both threads run the same iteration count.
template<class Heap>
void RunHandOver(benchmark::State& state)
{
    static HandOverRing ring;
    EngineThreadScope scope;
    const size_t size = static_cast<size_t>(state.range(0));
    const bool producer = state.thread_index() == 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            if (producer)
                ring.Push(Heap::Allocate(size));
            else
                Heap::Free(ring.Pop());
    }
    if (producer)
        state.SetItemsProcessed(state.iterations() * kBatch);
}

template<MemoryLabel Label>
void BM_HandOverLabel(benchmark::State& state)
{
    RunHandOver<LabelHeap<Label>>(state);
}

void BM_HandOverMalloc(benchmark::State& state) { RunHandOver<PlatformHeap>(state); }
}

#define ALLOCATOR_BENCHMARK(function) BENCHMARK(function)->Arg(64)->Arg(4096)->Threads(1)->Threads(8)->UseRealTime()

ALLOCATOR_BENCHMARK(BM_Malloc);
ALLOCATOR_BENCHMARK(BM_Label<kMemTempAlloc>);
ALLOCATOR_BENCHMARK(BM_Label<kMemDefault>);
ALLOCATOR_BENCHMARK(BM_Label<kMemTempJobAlloc>);
BENCHMARK(BM_HandOverMalloc)->Arg(64)->Threads(2)->UseRealTime();
BENCHMARK(BM_HandOverLabel<kMemDefault>)->Arg(64)->Threads(2)->UseRealTime();
BENCHMARK(BM_HandOverLabel<kMemTempJobAlloc>)->Arg(64)->Threads(2)->UseRealTime();

int main(int argc, char** argv) { return RunBenchmarksOnEngineMainThread(argc, argv); }

QUORL_BASELINE_RATIO(BM_Label<kMemDefault>, BM_Malloc);
QUORL_BASELINE_RATIO(BM_Label<kMemTempAlloc>, BM_Malloc);
QUORL_BASELINE_RATIO(BM_Label<kMemTempJobAlloc>, BM_Malloc);
QUORL_BASELINE_RATIO(BM_HandOverLabel<kMemDefault>, BM_HandOverMalloc);
