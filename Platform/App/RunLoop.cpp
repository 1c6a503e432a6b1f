#include "Platform/App/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Platform/App/CADisplayLink.h"

namespace
{
// Longest wait for events when nothing else is due, so a stop request is seen promptly.
constexpr double kIdleWaitSeconds = 0.1;

void SleepForEvents(double maxWaitSeconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(maxWaitSeconds));
}
}

RunLoop& RunLoop::Main()
{
    static RunLoop loop;
    return loop;
}

double RunLoop::Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RunLoop::SetEventSource(EventSource source)
{
    m_EventSource = std::move(source);
}

void RunLoop::PerformAfterDelay(std::function<void()> work, double delaySeconds)
{
    m_Pending.push_back(PendingWork{Now() + std::max(delaySeconds, 0.0), m_NextSequence++, std::move(work)});
}

void RunLoop::PerformOnLoopThread(std::function<void()> work)
{
    std::lock_guard lock(m_InboxMutex);
    m_Inbox.push_back(std::move(work));
}

void RunLoop::TakeWorkFromOtherThreads()
{
    std::vector<std::function<void()>> inbox;
    {
        std::lock_guard lock(m_InboxMutex);
        inbox.swap(m_Inbox);
    }
    for (std::function<void()>& work : inbox)
        PerformAfterDelay(std::move(work), 0.0);
}

void RunLoop::AddDisplayLink(CADisplayLink* link)
{
    if (std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) == m_DisplayLinks.end())
        m_DisplayLinks.push_back(link);
}

void RunLoop::RemoveDisplayLink(CADisplayLink* link)
{
    std::erase(m_DisplayLinks, link);
}

double RunLoop::NextDeadline(double now) const
{
    double deadline = now + kIdleWaitSeconds;
    for (const PendingWork& entry : m_Pending)
        deadline = std::min(deadline, entry.dueTime);
    for (const CADisplayLink* link : m_DisplayLinks)
    {
        if (!link->IsPaused())
            deadline = std::min(deadline, link->GetNextFireTime());
    }
    return deadline;
}

void RunLoop::RunDueWork(double now)
{
    std::vector<PendingWork> due;
    auto notDue = std::stable_partition(m_Pending.begin(), m_Pending.end(),
                                        [now](const PendingWork& entry) { return entry.dueTime <= now; });
    std::move(m_Pending.begin(), notDue, std::back_inserter(due));
    m_Pending.erase(m_Pending.begin(), notDue);
    std::stable_sort(due.begin(), due.end(), [](const PendingWork& a, const PendingWork& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    for (PendingWork& entry : due)
    {
        if (m_Stopped)
            return;
        entry.work();
    }
}

void RunLoop::TickDueDisplayLinks()
{
    // A link's target may add or invalidate links; walk a copy and skip the removed ones.
    const std::vector<CADisplayLink*> links = m_DisplayLinks;
    for (CADisplayLink* link : links)
    {
        if (m_Stopped)
            return;
        if (std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) != m_DisplayLinks.end())
            link->FireIfDue(Now());
    }
}

void RunLoop::RunOnce()
{
    const double now = Now();
    const double wait = std::max(NextDeadline(now) - now, 0.0);
    if (m_EventSource)
        m_EventSource(wait);
    else
        SleepForEvents(wait);
    if (m_Stopped)
        return;
    TakeWorkFromOtherThreads();
    RunDueWork(Now());
    TickDueDisplayLinks();
}

void RunLoop::Run()
{
    while (!m_Stopped)
        RunOnce();
}

void RunLoop::Reset()
{
    m_Pending.clear();
    m_DisplayLinks.clear();
    {
        std::lock_guard lock(m_InboxMutex);
        m_Inbox.clear();
    }
    m_Stopped = false;
}
