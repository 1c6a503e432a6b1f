/*
 * Runs scheduled functions one after another, oldest first, on a worker thread. Schedule stores
 * the job in the scheduler's own list and submits a RunOldest call, which takes whatever is at the
 * front. Stop detaches the queue, waits for the worker and runs what is left on the calling
 * thread.
 */
#include "Runtime/Network/CloudServices/CloudJobScheduler.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/Thread.h"

namespace QuorlEngine::CloudWebService
{
namespace
{
constexpr size_t kWorkerStackSize = 0x8000;
}

bool CloudJobScheduler::Start()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Started)
        return false;
    m_Queue = QUORL_NEW(WorkerJobQueue, kMemCloudService, 1, kWorkerStackSize, -1, "CloudJobScheduler", "Worker Thread");
    m_Queue->SetWorkersPriority(Thread::kBelowNormalPriority);
    m_Started = true;
    return true;
}

bool CloudJobScheduler::Stop()
{
    if (!IsStarted())
        return false;
    WorkerJobQueue* queue;
    {
        // Jobs scheduled from now on wait in the list and run below, after the worker has ended.
        std::lock_guard<std::mutex> lock(m_Mutex);
        queue = m_Queue;
        m_Queue = nullptr;
    }
    // Called without the lock, because the worker needs it in TakeOldest to finish its jobs.
    queue->Shutdown(WorkerJobQueue::kStopWhenIdle);
    QUORL_DELETE(queue, kMemCloudService);
    Job job;
    // Each job runs with the lock released and m_Started still true, so a job may schedule
    // another, which this loop then runs too.
    while (TakeOldest(job))
        job.function(job.data);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Started = false;
    return true;
}

bool CloudJobScheduler::Schedule(CloudJobFunction function, void* data)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Started)
        return false;
    m_Jobs.push_back({ function, data });
    if (m_Queue != nullptr)
    {
        // Submitted under the lock, so Stop cannot detach and delete the queue between the null
        // test and this call.
        JobSetHandle handle;
        m_Queue->SubmitJob(handle, &CloudJobScheduler::RunOldest, this, JobSetHandle(), kJobSubmitRunnable);
    }
    return true;
}

bool CloudJobScheduler::TakeOldest(Job& job)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Jobs.empty())
        return false;
    job = m_Jobs.front();
    m_Jobs.pop_front();
    return true;
}

void CloudJobScheduler::RunOldest(void* scheduler)
{
    Job job;
    if (static_cast<CloudJobScheduler*>(scheduler)->TakeOldest(job))
        job.function(job.data);
}
} // namespace QuorlEngine::CloudWebService
