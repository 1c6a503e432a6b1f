// The lock-free queue against its baseline, a mutex-guarded std::queue, with 1 to 8 threads each
// enqueueing and dequeueing. Both carry the same three words per element; the lock-free queue's
// nodes come from and go back to a node pool, as its users' nodes do. Both sides check that their
// queue lost nothing and gave nothing twice: what the threads left in it is what it holds after.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <queue>

#include "Runtime/Core/Threads/LockFreeNodePool.h"
#include "Runtime/Core/Threads/LockFreeQueue.h"
#include "BaselineRatio.h"

namespace
{
struct SharedLockFreeQueue
{
    SharedLockFreeQueue() { pool.Create(1024, kMemThread); }
    LockFreeQueue* queue = CreateLockFreeQueue();
    LockFreeNodePool pool;
};

SharedLockFreeQueue& GetLockFreeQueue()
{
    static SharedLockFreeQueue shared;
    return shared;
}

struct ThreeWords
{
    uint64_t words[3];
};

struct SharedMutexQueue
{
    std::mutex mutex;
    std::queue<ThreeWords> queue;
};

SharedMutexQueue& GetMutexQueue()
{
    static SharedMutexQueue shared;
    return shared;
}

// The elements the threads of a run left in a queue (enqueued and not dequeued), summed as they
// finish. The library's threads meet before any of them leaves the timed loop, so when the last
// one adds its count no thread touches the queue any more.
struct LeftInQueue
{
    std::atomic<int64_t> left { 0 };
    std::atomic<int> finished { 0 };

    // For the run's last thread, the difference between what the queue holds (drain() takes it all
    // out) and what the threads left: 0 when nothing was lost or dequeued twice. -1 for the others.
    template<class Drain>
    int64_t Finish(const benchmark::State& state, int64_t leftByThread, Drain drain)
    {
        left.fetch_add(leftByThread);
        if (finished.fetch_add(1) + 1 != state.threads())
            return -1;
        const int64_t difference = drain() - left.exchange(0);
        finished.store(0);
        return difference;
    }
};
}

static void BM_LockFreeQueue_EnqueueDequeue(benchmark::State& state)
{
    SharedLockFreeQueue& shared = GetLockFreeQueue();
    uint64_t value = static_cast<uint64_t>(state.thread_index());
    int64_t left = 0;
    for (auto _ : state)
    {
        LockFreeQueueNode* node = shared.pool.Take();
        node->payload[0] = value++;
        shared.queue->Enqueue(node);
        ++left;
        LockFreeQueueNode* out = shared.queue->Dequeue();
        if (out != nullptr)
        {
            benchmark::DoNotOptimize(out->payload[0]);
            shared.pool.Give(out);
            --left;
        }
    }
    state.SetItemsProcessed(state.iterations());
    static LeftInQueue tally;
    const int64_t difference = tally.Finish(state, left, [&shared] {
        int64_t held = 0;
        while (LockFreeQueueNode* out = shared.queue->Dequeue())
        {
            shared.pool.Give(out);
            ++held;
        }
        return held;
    });
    if (difference >= 0)
        QUORL_CHECK_RESULT(state, uint64_t(difference));
}
BENCHMARK(BM_LockFreeQueue_EnqueueDequeue)->ThreadRange(1, 8)->UseRealTime();

static void BM_MutexStdQueue_EnqueueDequeue(benchmark::State& state)
{
    SharedMutexQueue& shared = GetMutexQueue();
    uint64_t value = static_cast<uint64_t>(state.thread_index());
    int64_t left = 0;
    for (auto _ : state)
    {
        {
            std::lock_guard<std::mutex> lock(shared.mutex);
            shared.queue.push({ { value++, 0, 0 } });
        }
        ++left;
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (!shared.queue.empty())
        {
            benchmark::DoNotOptimize(shared.queue.front().words[0]);
            shared.queue.pop();
            --left;
        }
    }
    state.SetItemsProcessed(state.iterations());
    static LeftInQueue tally;
    const int64_t difference = tally.Finish(state, left, [&shared] {
        const int64_t held = int64_t(shared.queue.size());
        shared.queue = {};
        return held;
    });
    if (difference >= 0)
        QUORL_CHECK_RESULT(state, uint64_t(difference));
}
BENCHMARK(BM_MutexStdQueue_EnqueueDequeue)->ThreadRange(1, 8)->UseRealTime();

QUORL_BASELINE_RATIO(BM_LockFreeQueue_EnqueueDequeue, BM_MutexStdQueue_EnqueueDequeue);
