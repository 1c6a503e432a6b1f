// Allocate/free throughput per label against the platform heap, on 1 and 8 threads. Goal: every
// label gains at least as much as the platform heap from 1 to 8 threads (the "threads:1->8" lines).
// An allocation's result is its block: both sides check that every one they asked for came back
// (none null), counted once a share so that the count costs nothing beside the heap calls.
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/SpinPause.h"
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

// The blocks either side's heap did not give, over the whole run.
std::atomic<int64_t> s_MissingBlocks { 0 };

// A batch allocated and then freed newest first, the way scratch memory is used; the number of
// blocks not given.
template<class Heap>
int RunBatch(size_t size)
{
    void* blocks[kBatch];
    int missing = 0;
    for (void*& block : blocks)
    {
        block = Heap::Allocate(size);
        missing += block == nullptr ? 1 : 0;
    }
    benchmark::DoNotOptimize(blocks);
    for (int i = kBatch - 1; i >= 0; --i)
        Heap::Free(blocks[i]);
    return missing;
}

// One thread's share of an iteration: long enough that waking the team is a small part of it.
constexpr int kBatchesPerShare = 8192;

template<class Heap>
void RunShare(size_t size)
{
    int missing = 0;
    for (int batch = 0; batch < kBatchesPerShare; ++batch)
        missing += RunBatch<Heap>(size);
    s_MissingBlocks.fetch_add(missing, std::memory_order_relaxed);
}

// The benchmark thread and count - 1 workers started for the run, each running one equal share of
// every iteration at the same time. An iteration ends when the last share is done, so its wall time
// is that of the threads really running side by side: timing each thread alone and averaging (as
// the library's own threads do) lets a thread that ran while the others waited for a core count as
// if it had shared the memory system with them. Workers are engine threads with temporary memory of
// their own, as job threads are.
class ThreadTeam
{
public:
    using Share = void (*)(size_t);

    ThreadTeam(int count, Share share, size_t size) : m_Share(share), m_Size(size)
    {
        for (int i = 1; i < count; ++i)
            m_Workers.emplace_back([this] { WorkerLoop(); });
    }
    ~ThreadTeam()
    {
        m_Stop.store(true, std::memory_order_relaxed);
        Release();
        for (std::thread& worker : m_Workers)
            worker.join();
    }
    ThreadTeam(const ThreadTeam&) = delete;
    ThreadTeam& operator=(const ThreadTeam&) = delete;

    void RunIteration()
    {
        m_Pending.store(static_cast<int>(m_Workers.size()), std::memory_order_relaxed);
        Release();
        RunTimedShare();
        int pending;
        while ((pending = m_Pending.load(std::memory_order_acquire)) != 0)
            m_Pending.wait(pending, std::memory_order_acquire);
    }

    // The team's CPU time in all shares so far: unlike the wall time it leaves out the time a member
    // waited for a core, so a heap whose threads slow each other down (shared lines, locks spun on)
    // shows there even on a busy machine.
    double GetShareCpuSeconds() const { return static_cast<double>(m_ShareCpuNanoseconds.load(std::memory_order_relaxed)) * 1e-9; }

private:
    // Workers watch the round for a moment before sleeping on it, so that back-to-back iterations
    // start together rather than one wake-up apart.
    static constexpr std::chrono::microseconds kWatchBeforeSleeping { 20 };

    static int64_t ThreadCpuNanoseconds()
    {
        timespec now;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    void RunTimedShare()
    {
        const int64_t start = ThreadCpuNanoseconds();
        m_Share(m_Size);
        m_ShareCpuNanoseconds.fetch_add(ThreadCpuNanoseconds() - start, std::memory_order_relaxed);
    }

    void Release()
    {
        m_Round.fetch_add(1, std::memory_order_release);
        m_Round.notify_all();
    }

    void WorkerLoop()
    {
        EngineThreadScope scope;
        uint32_t seen = 0;
        for (;;)
        {
            if (!SpinUntil(kWatchBeforeSleeping, [&] { return m_Round.load(std::memory_order_acquire) != seen; }))
                m_Round.wait(seen, std::memory_order_acquire);
            seen = m_Round.load(std::memory_order_acquire);
            if (m_Stop.load(std::memory_order_relaxed))
                return;
            RunTimedShare();
            if (m_Pending.fetch_sub(1, std::memory_order_acq_rel) == 1)
                m_Pending.notify_one();
        }
    }

    Share m_Share;
    size_t m_Size;
    std::vector<std::thread> m_Workers;
    alignas(64) std::atomic<uint32_t> m_Round { 0 };
    std::atomic<bool> m_Stop { false };
    alignas(64) std::atomic<int> m_Pending { 0 };
    alignas(64) std::atomic<int64_t> m_ShareCpuNanoseconds { 0 };
};

// Arguments: the block size, the team's size.
template<class Heap>
void RunTeam(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(1));
    ThreadTeam team(threads, &RunShare<Heap>, static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        team.RunIteration();
    const double items = static_cast<double>(state.iterations()) * threads * kBatchesPerShare * kBatch;
    state.SetItemsProcessed(static_cast<int64_t>(items));
    state.counters["share_cpu_ns_per_item"] = team.GetShareCpuSeconds() * 1e9 / items;
}

template<MemoryLabel Label>
void BM_Label(benchmark::State& state)
{
    RunTeam<LabelHeap<Label>>(state);
    QUORL_CHECK_RESULT(state, uint64_t(s_MissingBlocks.load()));
}

void BM_Malloc(benchmark::State& state)
{
    RunTeam<PlatformHeap>(state);
    QUORL_CHECK_RESULT(state, uint64_t(s_MissingBlocks.load()));
}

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
int64_t RunHandOver(benchmark::State& state)
{
    static HandOverRing ring;
    EngineThreadScope scope;
    const size_t size = static_cast<size_t>(state.range(0));
    const bool producer = state.thread_index() == 0;
    int64_t missing = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            if (producer)
            {
                void* block = Heap::Allocate(size);
                missing += block == nullptr ? 1 : 0;
                ring.Push(block);
            }
            else
                Heap::Free(ring.Pop());
    }
    if (producer)
        state.SetItemsProcessed(state.iterations() * kBatch);
    return missing;
}

// Only the producer's count is checked: the consumer gives no blocks.
template<MemoryLabel Label>
void BM_HandOverLabel(benchmark::State& state)
{
    const int64_t missing = RunHandOver<LabelHeap<Label>>(state);
    if (state.thread_index() == 0)
        QUORL_CHECK_RESULT(state, uint64_t(missing));
}

void BM_HandOverMalloc(benchmark::State& state)
{
    const int64_t missing = RunHandOver<PlatformHeap>(state);
    if (state.thread_index() == 0)
        QUORL_CHECK_RESULT(state, uint64_t(missing));
}
}

#define ALLOCATOR_BENCHMARK(function) \
    BENCHMARK(function)->ArgNames({ "bytes", "threads" })->ArgsProduct({ { 64, 4096 }, { 1, 8 } })->UseRealTime()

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
QUORL_BASELINE_SCALING(BM_Label<kMemDefault>, BM_Malloc, "threads");
QUORL_BASELINE_SCALING(BM_Label<kMemTempAlloc>, BM_Malloc, "threads");
QUORL_BASELINE_SCALING(BM_Label<kMemTempJobAlloc>, BM_Malloc, "threads");
QUORL_BASELINE_RATIO(BM_HandOverLabel<kMemDefault>, BM_HandOverMalloc);
