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
    // Seconds on the monotonic clock, whichever clock the loop keeps.
    static double RealNow();
    // The clock of a run whose frames each last the given seconds of game time: it stands still
    // while a pass runs and jumps to the next due work or tick, and every display-link tick is one
    // step whatever the link's frame interval, so the loop's time stays the game's time. Unpaced,
    // nothing waits and the ticks follow one another at once; paced, a tick still waits for its
    // display refresh on the real clock (work due before it runs without waiting). 0 returns to
    // the real clock. Set before the loop runs.
    static void UseSteppedClock(double stepSeconds, bool paced = false);
    static bool UsesSteppedClock();
    static bool PacesSteppedClock();
    static double StepSeconds();

private:
    struct PendingWork
    {
        double dueTime;
        uint64_t sequence;
        std::function<void()> work;
    };

    double NextDeadline(double now) const;
    double PacingWait(double now) const;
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
