#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Core/Jobs/LightweightSemaphore.h"
#include "Runtime/Core/Threads/Mutex.h"

class LockFreeQueue;
class LockFreeStack;
class Thread;

// A pool of worker threads around one shared ready stack of jobs. Work arrives as job sets; a set
// may depend on another and its jobs become runnable only when that one completed. Waiting on a
// set makes the waiting thread run queued jobs, so a wait never idles while there is work.
// Sets of type kJobSetMainThread run only on the main thread.
// Workers start on demand, when work arrives that the sleeping ones cannot take, and an idle
// worker blocks on the wake semaphore instead of polling, so a queue without work costs nothing.
class WorkerJobQueue
{
public:
    enum State : int32_t
    {
        kRunning = 0,
        kStopAtOnce = 1,
        kStopWhenIdle = 2,
    };

    // How long a thread that ran out of work watches for more before it blocks: about the time a
    // blocked thread takes to wake up again, so that back-to-back parallel loops do not pay a
    // wake-up each, while a queue left idle costs no more than this once.
    static constexpr std::chrono::microseconds kWatchBeforeBlocking { 20 };

    WorkerJobQueue(uint32_t workerCount, size_t tempAllocatorSize, int firstProcessor, const char* groupName, const char* threadName);
    ~WorkerJobQueue();
    WorkerJobQueue(const WorkerJobQueue&) = delete;
    WorkerJobQueue& operator=(const WorkerJobQueue&) = delete;

    // Only the first call acts: stops and joins the workers, runs what is left for the main
    // thread and frees every recycled set and node.
    void Shutdown(State state);

    // The workers the queue may run; GetStartedWorkerCount() of them run so far.
    uint32_t GetWorkerCount() const { return m_WorkerCount; }
    uint32_t GetStartedWorkerCount() const { return __atomic_load_n(&m_StartedWorkerCount, __ATOMIC_ACQUIRE); }
    // Started workers blocked on the wake semaphore (or about to block).
    uint32_t GetSleepingWorkerCount() const { return static_cast<uint32_t>(std::max(0, -m_WakeSemaphore.GetCount())); }
    const char* GetGroupName() const { return m_GroupName; }
    const char* GetThreadName() const { return m_ThreadName; }
    JobSetHandle GetDefaultHandle() const { return { m_DefaultSet, m_DefaultVersion }; }
    void SetWorkersPriority(int32_t priority);

    // Submission. `handle` is in and out: a set it still refers to is waited for first.
    void SubmitJob(JobSetHandle& handle, JobFunction function, void* userData, JobSetHandle dependency, int32_t flags);
    void SubmitJobBatch(JobSetHandle& handle, const JobBatchEntry* jobs, int count, JobSetHandle dependency, int32_t flags);
    void SubmitJobForEach(JobSetHandle& handle, JobForEachFunction function, void* userData, int iterationCount,
                          JobCombineFunction combine, JobSetHandle dependency, int32_t flags);
    JobSetHandle SubmitMainThreadJob(JobFunction function, void* userData, JobSetHandle dependency);

    // The building blocks of the above.
    JobSet* CreateJobSet(int jobCount, JobSet* dependency, uint32_t dependencyVersion);
    JobSetHandle SubmitSet(JobSet* set, int32_t type);
    // Queues sets already linked through their holders (first..last) in one step.
    void SubmitLinkedSets(LockFreeQueueNode* firstHolder, LockFreeQueueNode* lastHolder);

    void WaitForJobSet(JobSet* set, uint32_t version, bool runMainThreadSets);
    static bool IsJobSetComplete(JobSetHandle handle);
    // Runs one queued main-thread set; true when one ran.
    bool RunOneMainThreadSet();
    // Runs one ready job, or else makes one queued set runnable; true when anything was done.
    bool ExecuteOneJob();

    int32_t GetPendingJobCount() const { return __atomic_load_n(&m_PendingJobCount, __ATOMIC_RELAXED); }

private:
    static void* WorkerEntry(void* queue);
    void WorkerLoop();
    bool HasQueuedWork() const;
    bool JoinActiveForEachSet();
    bool HasActiveIterations() const;
    // Wakes up to jobCount sleeping workers, first starting those the sleepers fall short of.
    void WakeWorkers(int32_t jobCount);
    void StartWorkers(uint32_t count);
    int32_t GetState() const { return __atomic_load_n(&m_State, __ATOMIC_ACQUIRE); }

    JobSetHandle ResolveDependency(JobSetHandle dependency, int32_t flags) const;
    bool IsIndependent(const JobSet* dependency) const { return dependency == nullptr || dependency == m_DefaultSet; }
    JobNode* TakeNode();
    void PushReady(LockFreeNode* first, LockFreeNode* last, int32_t count);
    // Opens a runnable for-each set's iterations to claims and makes it the active set, unless
    // that happened already.
    void AnnounceIfUnopened(JobSet* set);
    void SendOutReservedTaker(JobSet* set);
    void ChainBehindDependency(JobNode* first, JobNode* last, int32_t jobCount, JobSet* dependency, uint32_t dependencyVersion);
    int TryScheduleSet(JobSet* set, JobNode* first, uint64_t version, uint32_t decrement);
    void ScheduleDequeuedSet(LockFreeQueueNode* holder);
    void DropQueueReference(JobSet* set);
    bool ExecuteJob(JobNode* node, uint64_t completionVersion, uint32_t decrement);
    bool ExecuteReadyJob(JobNode* node);
    void CompleteSet(JobSet* set, uint64_t completionVersion);
    void RecycleSet(JobSet* set);
    void WaitUntilComplete(JobSet* set, uint32_t version, bool runMainThreadSets);
    void WaitForMainThreadSet(JobSet* set, uint32_t version);
    void SleepUntilComplete(JobSet* set, uint32_t version);
    void FreeRecycledSetsAndNodes();

    LockFreeStack* m_Ready;
    LockFreeQueue* m_PendingSets;
    LockFreeQueue* m_MainThreadSets;
    // Recycled holders (with their sets) and job nodes; freed only at shutdown.
    LockFreeStack* m_FreeHolders;
    LockFreeStack* m_FreeNodes;
    // The for-each set made runnable last: idle threads claim its iterations directly.
    // Sets are recycled, never freed, while the queue lives, so a stale pointer is safe to follow.
    JobSet* m_ActiveForEachSet = nullptr;
    // Beside the announcement, which idle threads watch as well: not on the line of the counts
    // every thread writes.
    int32_t m_State = kRunning;
    JobSet* m_DefaultSet;
    uint32_t m_DefaultVersion;
    uint32_t m_WorkerCount;
    Thread* m_Workers;
    // Starting workers and shutting down take turns under the lock.
    Mutex m_StartLock;
    uint32_t m_StartedWorkerCount = 0;
    bool m_StartsStopped = false;
    size_t m_TempAllocatorSize;
    int m_FirstProcessor;
    int32_t m_WorkerPriority = -1;
    LightweightSemaphore m_WakeSemaphore;
    // Written by every thread after each job or run of iterations: a cache line of its own, so
    // that the threads watching for work are not disturbed by it.
    alignas(64) int32_t m_PendingJobCount = 0;
    bool m_ShutDown = false;
    const char* m_GroupName;
    const char* m_ThreadName;
};
