/*
 * ScheduleJob makes a one-job set and links it behind the previous one; the chain reaches the
 * queue only when Kick submits it from m_First to m_Last. Kick, or destroy the dispatcher, before
 * relying on a scheduled job to finish. The global queue must exist before a dispatcher is
 * constructed.
 */
#include "Runtime/Core/Jobs/JobBatchDispatcher.h"

#include <algorithm>

#include "Runtime/Core/Jobs/JobSystem.h"

JobBatchDispatcher::JobBatchDispatcher(int32_t flags, int32_t maxJobsPerKick)
    : m_Queue(GetWorkerJobQueue())
    , m_MaxJobsPerKick(maxJobsPerKick)
{
    if ((flags & kJobSubmitNoDefaultDependency) == 0)
        m_DefaultDependency = m_Queue->GetDefaultHandle();
    // Raised to at least 1, since a limit of 0 would never equal the pending count and so never
    // trigger a kick.
    if (maxJobsPerKick == kWorkerCountLimit)
        m_MaxJobsPerKick = std::max<int32_t>(static_cast<int32_t>(m_Queue->GetWorkerCount()), 1);
}

void JobBatchDispatcher::ScheduleJob(JobSetHandle& handle, JobFunction function, void* userData, JobSetHandle dependency)
{
    WaitForJobSet(handle);
    JobSetHandle after = dependency.IsEmpty() ? m_DefaultDependency : dependency;
    JobSet* set = m_Queue->CreateJobSet(1, after.set, after.version);
    JobNode* node = static_cast<JobNode*>(set->head.GetPointer());
    node->function.single = function;
    node->userData = userData;
    __atomic_or_fetch(&set->count, JobSet::kQueueReference, __ATOMIC_ACQ_REL);
    if (m_Last != nullptr)
        SetNext(m_Last->holder, set->holder);
    else
        m_First = set;
    m_Last = set;
    handle = { set, static_cast<uint32_t>(set->head.GetVersion() + 2) };
    // kNoLimit is -1, which the count never equals, so such a batch waits for an explicit Kick or
    // the destructor.
    if (++m_PendingCount == m_MaxJobsPerKick)
        Kick();
}

void JobBatchDispatcher::Kick()
{
    if (m_First == nullptr)
        return;
    m_Queue->SubmitLinkedSets(m_First->holder, m_Last->holder);
    m_First = nullptr;
    m_Last = nullptr;
    m_PendingCount = 0;
}
