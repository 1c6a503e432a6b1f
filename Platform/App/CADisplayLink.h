#pragma once
#include <functional>

class RunLoop;

// The frame driver: calls its target once per display refresh, or once every `frameInterval`
// refreshes of a 60 Hz display. On the run loop's stepped clock every tick is one step of that
// clock, and a paced stepped clock still waits for the display refreshes. A link does not fire
// again while its target runs, and a frame that overruns drops the refreshes it missed instead of
// queueing them.
class CADisplayLink
{
public:
    static constexpr double kRefreshRate = 60.0;

    explicit CADisplayLink(std::function<void()> target);
    ~CADisplayLink();
    CADisplayLink(const CADisplayLink&) = delete;
    CADisplayLink& operator=(const CADisplayLink&) = delete;

    // Values below 1 are ignored.
    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_FrameInterval; }
    // Seconds between ticks on the run loop's clock, and between the display refreshes they wait for.
    double GetTickSeconds() const;
    double GetRefreshTickSeconds() const;

    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused || m_Firing; }

    // Starts ticking one interval from now.
    void AddToRunLoop(RunLoop& loop);
    void Invalidate();

    double GetNextFireTime() const { return m_NextFireTime; }
    // On the real clock: the refresh a paced stepped tick waits for.
    double GetNextRefreshTime() const { return m_NextRefreshTime; }
    // Called by the run loop: runs the target when a tick is due and the link is not paused.
    void FireIfDue(double now);

private:
    std::function<void()> m_Target;
    RunLoop* m_RunLoop = nullptr;
    double m_NextFireTime = 0.0;
    double m_NextRefreshTime = 0.0;
    int m_FrameInterval = 1;
    bool m_Paused = false;
    bool m_Firing = false;
};
