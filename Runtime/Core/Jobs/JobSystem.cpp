/*
 * Owns the one global worker queue and offers free functions that forward to it. The queue must be
 * created before jobs are submitted, since the submit functions use the pointer directly;
 * SubmitJobBatchOrRunHere is the exception and runs its jobs itself when there is no queue.
 * Waiting, KickJobs and ExecuteOneJob also accept a missing queue and then do nothing.
 */
#include "Runtime/Core/Jobs/JobSystem.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/ProcessorCount.h"

namespace
{
const uint32_t kMaxWorkerThreads = 128;
const size_t kWorkerTempAllocatorSize = 256 * 1024;

WorkerJobQueue* g_WorkerJobQueue = nullptr;
}

void CreateWorkerJobQueue()
{
    // One worker fewer than there are processors: 8 give 7 workers, and a single processor gives a
    // queue with none.
    CreateWorkerJobQueue(static_cast<uint32_t>(GetProcessorCount() - 1));
}

void CreateWorkerJobQueue(uint32_t workerCount)
{
    // A second call keeps the existing queue, even if it asks for another number of workers.
    if (g_WorkerJobQueue != nullptr)
        return;
    const uint32_t workers = std::min<uint32_t>(workerCount, kMaxWorkerThreads);
    g_WorkerJobQueue = QUORL_NEW(WorkerJobQueue, kMemJobScheduler, workers, kWorkerTempAllocatorSize, -1,
                                 "Quorl Job System", "Worker Thread");
}

void DestroyWorkerJobQueue()
{
    if (g_WorkerJobQueue == nullptr)
        return;
    // Shut down before deletion, with the pointer reset last, so a job still ending during the
    // shutdown can reach the queue through the functions here.
    g_WorkerJobQueue->Shutdown(WorkerJobQueue::kStopAtOnce);
    QUORL_DELETE(g_WorkerJobQueue, kMemJobScheduler);
    g_WorkerJobQueue = nullptr;
}

WorkerJobQueue* GetWorkerJobQueue() { return g_WorkerJobQueue; }
bool HasWorkerJobQueue() { return g_WorkerJobQueue != nullptr; }
// Answers 0 both without a queue and for a queue without workers; ComputeJobCountForRange then
// settles on a single job.
uint32_t GetWorkerThreadCount() { return g_WorkerJobQueue ? g_WorkerJobQueue->GetWorkerCount() : 0; }
void SetWorkersPriority(WorkerJobQueue& queue, int32_t priority) { queue.SetWorkersPriority(priority); }

void SubmitJob(JobSetHandle& handle, JobFunction function, void* userData, int32_t flags)
{
    g_WorkerJobQueue->SubmitJob(handle, function, userData, JobSetHandle(), flags);
}

void SubmitJobAfter(JobSetHandle& handle, JobFunction function, void* userData, JobSetHandle dependency, int32_t flags)
{
    g_WorkerJobQueue->SubmitJob(handle, function, userData, dependency, flags);
}

void SubmitJobBatch(JobSetHandle& handle, const JobBatchEntry* jobs, int count, JobSetHandle dependency, int32_t flags)
{
    g_WorkerJobQueue->SubmitJobBatch(handle, jobs, count, dependency, flags);
}

void SubmitJobBatchNoDependency(JobSetHandle& handle, const JobBatchEntry* jobs, int count, int32_t flags)
{
    g_WorkerJobQueue->SubmitJobBatch(handle, jobs, count, JobSetHandle(), flags);
}

void SubmitJobBatchOrRunHere(JobSetHandle& handle, const JobBatchEntry* jobs, int count, int32_t flags)
{
    // The handle is left as it was, so a set it already refers to can still be waited for.
    if (count == 0)
        return;
    if (!HasWorkerJobQueue())
    {
        // Runs the jobs in array order on the calling thread. They are done on return, so the
        // handle is not touched and there is nothing to wait for.
        for (int i = 0; i < count; ++i)
            jobs[i].function(jobs[i].userData);
        return;
    }
    SubmitJobBatchNoDependency(handle, jobs, count, flags);
}

void SubmitJobForEach(JobSetHandle& handle, JobForEachFunction function, void* userData, int iterationCount,
                      JobCombineFunction combine, int32_t flags)
{
    g_WorkerJobQueue->SubmitJobForEach(handle, function, userData, iterationCount, combine, JobSetHandle(), flags);
}

void SubmitJobForEachAfter(JobSetHandle& handle, JobForEachFunction function, void* userData, int iterationCount,
                           JobSetHandle dependency, JobCombineFunction combine, int32_t flags)
{
    // The queue takes the combine function before the dependency, the reverse of this function's
    // own order.
    g_WorkerJobQueue->SubmitJobForEach(handle, function, userData, iterationCount, combine, dependency, flags);
}

JobSetHandle SubmitMainThreadJob(JobFunction function, void* userData, JobSetHandle dependency)
{
    return g_WorkerJobQueue->SubmitMainThreadJob(function, userData, dependency);
}

void WaitForJobSet(JobSetHandle& handle)
{
    WaitForJobSetKeepHandle(handle);
    // Emptied after the wait, so the caller can reuse the handle for its next submission, as
    // JobGroup::Create does with a slot's completion. Use WaitForJobSetKeepHandle when the handle
    // is const or still needed.
    handle = JobSetHandle();
}

void WaitForJobSetKeepHandle(const JobSetHandle& handle)
{
    // Without a queue this returns at once, so a late wait after DestroyWorkerJobQueue does not
    // touch the deleted object.
    if (g_WorkerJobQueue != nullptr)
        g_WorkerJobQueue->WaitForJobSet(handle.set, handle.version, false);
}

bool IsJobSetComplete(const JobSetHandle& handle) { return WorkerJobQueue::IsJobSetComplete(handle); }

// False without a queue, so a loop that repeats the call while it answers true also ends then.
bool KickJobs() { return g_WorkerJobQueue != nullptr && g_WorkerJobQueue->RunOneMainThreadSet(); }

bool ExecuteOneJob() { return g_WorkerJobQueue != nullptr && g_WorkerJobQueue->ExecuteOneJob(); }
