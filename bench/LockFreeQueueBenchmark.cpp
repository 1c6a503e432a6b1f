// The lock-free queue against its baseline, a mutex-guarded std::queue, with 1 to 8 threads each
// enqueueing and dequeueing. Both carry the same three words per element; the lock-free queue's
// nodes come from and go back to a node pool, as its users' nodes do.
#include <benchmark/benchmark.h>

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
}

static void BM_LockFreeQueue_EnqueueDequeue(benchmark::State& state)
{
    SharedLockFreeQueue& shared = GetLockFreeQueue();
    uint64_t value = static_cast<uint64_t>(state.thread_index());
    for (auto _ : state)
    {
        LockFreeQueueNode* node = shared.pool.Take();
        node->payload[0] = value++;
        shared.queue->Enqueue(node);
        LockFreeQueueNode* out = shared.queue->Dequeue();
        if (out != nullptr)
        {
            benchmark::DoNotOptimize(out->payload[0]);
            shared.pool.Give(out);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LockFreeQueue_EnqueueDequeue)->ThreadRange(1, 8)->UseRealTime();

static void BM_MutexStdQueue_EnqueueDequeue(benchmark::State& state)
{
    SharedMutexQueue& shared = GetMutexQueue();
    uint64_t value = static_cast<uint64_t>(state.thread_index());
    for (auto _ : state)
    {
        {
            std::lock_guard<std::mutex> lock(shared.mutex);
            shared.queue.push({ { value++, 0, 0 } });
        }
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (!shared.queue.empty())
        {
            benchmark::DoNotOptimize(shared.queue.front().words[0]);
            shared.queue.pop();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MutexStdQueue_EnqueueDequeue)->ThreadRange(1, 8)->UseRealTime();

QUORL_BASELINE_RATIO(BM_LockFreeQueue_EnqueueDequeue, BM_MutexStdQueue_EnqueueDequeue);
