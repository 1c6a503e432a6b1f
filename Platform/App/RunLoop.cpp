/*
 * Drives the application in passes: wait for events, collect work handed over by other threads,
 * move the stepped clock if one is used, run the work that is due, then tick the display links.
 * Due times and link fire times are both measured on Now(), so the same code serves the real and
 * the stepped clock. Only the inbox is guarded by a mutex; the pending work and the link list
 * belong to the loop's thread.
 */
#include "Platform/App/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "Platform/App/CADisplayLink.h"

namespace
{
// Longest wait for events when nothing else is due, so a stop request is seen promptly.
constexpr double kIdleWaitSeconds = 0.1;
// Read from any thread (the media clock, the engine's clock source); written on the loop's thread.
std::atomic<double> s_SteppedNow{0.0};
double s_StepSeconds = 0.0;
bool s_Paced = false;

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
    if (UsesSteppedClock())
        return s_SteppedNow.load(std::memory_order_relaxed);
    return RealNow();
}

double RunLoop::RealNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RunLoop::UseSteppedClock(double stepSeconds, bool paced)
{
    s_StepSeconds = stepSeconds > 0.0 ? stepSeconds : 0.0;
    // The step must be stored first, because UsesSteppedClock reads it; with a step of 0, pacing
    // stays off whatever was asked.
    s_Paced = UsesSteppedClock() && paced;
    s_SteppedNow.store(0.0, std::memory_order_relaxed);
}

bool RunLoop::UsesSteppedClock()
{
    return s_StepSeconds > 0.0;
}

bool RunLoop::PacesSteppedClock()
{
    return s_Paced;
}

double RunLoop::StepSeconds()
{
    return s_StepSeconds;
}

void RunLoop::SetEventSource(EventSource source)
{
    m_EventSource = std::move(source);
}

void RunLoop::PerformAfterDelay(std::function<void()> work, double delaySeconds)
{
    // A negative delay counts as none. The sequence number keeps entries with equal due times in
    // the order they were queued.
    m_Pending.push_back(PendingWork{Now() + std::max(delaySeconds, 0.0), m_NextSequence++, std::move(work)});
}

void RunLoop::PerformOnLoopThread(std::function<void()> work)
{
    std::lock_guard lock(m_InboxMutex);
    m_Inbox.push_back(std::move(work));
}

void RunLoop::TakeWorkFromOtherThreads()
{
    // Swapping the inbox out keeps the lock short and lets PerformAfterDelay run without it.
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

// The result can lie before now when something is overdue, so callers clamp it. At 10.0 with work
// due at 10.03 and a link firing at 10.016 it is 10.016; with nothing queued it is 10.1.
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

// Real seconds until the next thing due, when it is a paced link's tick still waiting for its
// display refresh; 0 when the stepped clock may move on.
double RunLoop::PacingWait(double now) const
{
    if (!PacesSteppedClock())
        return 0.0;
    const double deadline = NextDeadline(now);
    double wait = 0.0;
    for (const CADisplayLink* link : m_DisplayLinks)
    {
        // Links later than the deadline do not hold the clock: with work due at 2.00 and a tick at
        // 2.05 the wait is 0. A refresh already past gives a negative difference, which the
        // maximum turns into 0.
        if (!link->IsPaused() && link->GetNextFireTime() <= deadline)
            wait = std::max(wait, link->GetNextRefreshTime() - RealNow());
    }
    return wait;
}

void RunLoop::RunDueWork(double now)
{
    // Due entries leave m_Pending before any of them runs, because work may queue more work and so
    // reallocate that vector.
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
        // The list is searched before the pointer is used, as a removed link may no longer exist.
        // Now() is read afresh for each link, so on the real clock a slow tick counts for the next
        // one.
        if (std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) != m_DisplayLinks.end())
            link->FireIfDue(Now());
    }
}

void RunLoop::WaitForEvents(double now)
{
    // The stepped clock takes the events that are there and waits only for a paced tick's refresh.
    const double wait = UsesSteppedClock() ? std::min(PacingWait(now), kIdleWaitSeconds)
                                           : std::max(NextDeadline(now) - now, 0.0);
    if (m_EventSource)
        m_EventSource(wait);
    else if (wait > 0.0)
        SleepForEvents(wait);
}

void RunLoop::AcceptPendingInput()
{
    if (m_EventSource)
        m_EventSource(0.0);
}

void RunLoop::RunOnce()
{
    const double now = Now();
    WaitForEvents(now);
    if (m_Stopped)
        return;
    // Work from other threads is queued before the clock moves, so it is due at the current time
    // and holds the clock there for this pass.
    TakeWorkFromOtherThreads();
    // With no work or links, an unpaced pass moves the clock on by the idle limit of 0.1 without
    // sleeping. The maximum keeps overdue work from turning the clock back.
    if (UsesSteppedClock() && PacingWait(now) <= 0.0)
        s_SteppedNow.store(std::max(now, NextDeadline(now)), std::memory_order_relaxed);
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
