#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class CADisplayLink;

// The main thread's run loop: it waits for platform events, runs the work queued with a delay
// (performSelector:withObject:afterDelay:) when it is due, in the order it was queued, and ticks
// the display links added to it. Work queued while a pass runs waits for the next pass.
class RunLoop
{
public:
    // Waits at most the given seconds for platform events and dispatches them. The default
    // source only sleeps; the application installs the window system's.
    using EventSource = std::function<void(double maxWaitSeconds)>;

    static RunLoop& Main();

    void SetEventSource(EventSource source);

    void PerformAfterDelay(std::function<void()> work, double delaySeconds);
    size_t GetPendingWorkCount() const { return m_Pending.size(); }
    // From any thread: the work runs on the loop's thread in its next pass, as if queued there
    // with no delay (dispatch to the main queue).
    void PerformOnLoopThread(std::function<void()> work);

    void AddDisplayLink(CADisplayLink* link);
    void RemoveDisplayLink(CADisplayLink* link);

    // Dispatches the platform events already there, waiting for none and running no queued work
    // or ticks (input accepted between frames).
    void AcceptPendingInput();
    // One pass: events (waiting no longer than the next due work or tick), then due work, then due
    // display-link ticks.
    void RunOnce();
    // Passes until Stop.
    void Run();
    void Stop() { m_Stopped = true; }
    bool IsStopped() const { return m_Stopped; }
    // Forgets queued work and display links and clears the stop request.
    void Reset();

    // Seconds on a monotonic clock, or on the stepped clock once it is used.
    static double Now();
    // The clock of an unpaced run: it stands still while a pass runs and jumps to the next due
    // work or tick when nothing is due, so display links fire one after the other without waiting,
    // each at a refresh of the given seconds (0 returns to the real clock and 60 Hz). Set before
    // the loop runs.
    static void UseSteppedClock(double refreshSeconds);
    static bool UsesSteppedClock();
    // Seconds between display refreshes.
    static double RefreshSeconds();

private:
    struct PendingWork
    {
        double dueTime;
        uint64_t sequence;
        std::function<void()> work;
    };

    double NextDeadline(double now) const;
    void RunDueWork(double now);
    void TickDueDisplayLinks();
    void TakeWorkFromOtherThreads();
    void WaitForEvents(double now);

    EventSource m_EventSource;
    std::vector<PendingWork> m_Pending;
    std::vector<CADisplayLink*> m_DisplayLinks;
    std::mutex m_InboxMutex;
    std::vector<std::function<void()>> m_Inbox;
    uint64_t m_NextSequence = 0;
    bool m_Stopped = false;
};
