#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobTypes.h"

class WorkerJobQueue;

// Groups single-job submissions on the global queue and hands them over in one step: a kick
// enqueues the whole chain at once and wakes as many workers as there are jobs.
class JobBatchDispatcher
{
public:
    static constexpr int32_t kNoLimit = -1;
    static constexpr int32_t kWorkerCountLimit = -2;

    explicit JobBatchDispatcher(int32_t flags = 0, int32_t maxJobsPerKick = kNoLimit);
    ~JobBatchDispatcher() { Kick(); }
    JobBatchDispatcher(const JobBatchDispatcher&) = delete;
    JobBatchDispatcher& operator=(const JobBatchDispatcher&) = delete;

    // Waits for the handle's previous set, then adds one job behind the dependency (or the
    // dispatcher's default). Kicks when the batch reaches its limit.
    void ScheduleJob(JobSetHandle& handle, JobFunction function, void* userData, JobSetHandle dependency = JobSetHandle());
    void Kick();

private:
    WorkerJobQueue* m_Queue;
    JobSet* m_First = nullptr;
    JobSet* m_Last = nullptr;
    JobSetHandle m_DefaultDependency;
    int32_t m_MaxJobsPerKick;
    int32_t m_PendingCount = 0;
};
