#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"

// The engine's global job queue and the submit and wait functions on it. The queue lives from
// CreateWorkerJobQueue (graphics start-up) to DestroyWorkerJobQueue (shutdown); it has one worker
// fewer than the processors, up to 128.
void CreateWorkerJobQueue();
// The same with a chosen number of workers (0: waiting threads run every job).
void CreateWorkerJobQueue(uint32_t workerCount);
void DestroyWorkerJobQueue();
WorkerJobQueue* GetWorkerJobQueue();
bool HasWorkerJobQueue();
// 0 outside the queue's lifetime.
uint32_t GetWorkerThreadCount();
void SetWorkersPriority(WorkerJobQueue& queue, int32_t priority);

// `handle` is in and out: a set it still refers to is waited for first, then it receives the
// new set. Flags: kJobSubmitQueued or kJobSubmitRunnable, plus kJobSubmitNoDefaultDependency.
void SubmitJob(JobSetHandle& handle, JobFunction function, void* userData, int32_t flags = kJobSubmitQueued);
void SubmitJobAfter(JobSetHandle& handle, JobFunction function, void* userData, JobSetHandle dependency, int32_t flags = kJobSubmitQueued);
// Nothing happens (the handle is left as it is) when count is 0.
void SubmitJobBatch(JobSetHandle& handle, const JobBatchEntry* jobs, int count, JobSetHandle dependency, int32_t flags = kJobSubmitQueued);
void SubmitJobBatchNoDependency(JobSetHandle& handle, const JobBatchEntry* jobs, int count, int32_t flags = kJobSubmitQueued);
// The same, but without a job queue (tools that never start one) the jobs run here, in order.
void SubmitJobBatchOrRunHere(JobSetHandle& handle, const JobBatchEntry* jobs, int count, int32_t flags = kJobSubmitQueued);
// function(userData, i) for i in 0..count-1, then combine(userData) once after all of them, on
// the thread that finished the last iteration.
void SubmitJobForEach(JobSetHandle& handle, JobForEachFunction function, void* userData, int iterationCount,
                      JobCombineFunction combine = nullptr, int32_t flags = kJobSubmitQueued);
void SubmitJobForEachAfter(JobSetHandle& handle, JobForEachFunction function, void* userData, int iterationCount,
                           JobSetHandle dependency, JobCombineFunction combine = nullptr, int32_t flags = kJobSubmitQueued);
JobSetHandle SubmitMainThreadJob(JobFunction function, void* userData, JobSetHandle dependency = JobSetHandle());

// Runs queued jobs on the calling thread until the set is complete.
void WaitForJobSet(JobSetHandle& handle);
void WaitForJobSetKeepHandle(const JobSetHandle& handle);
bool IsJobSetComplete(const JobSetHandle& handle);

// Once per frame on the main thread: runs one queued main-thread set; true when one ran.
bool KickJobs();
// For threads that wait on something else: runs one job or starts one queued set.
bool ExecuteOneJob();
