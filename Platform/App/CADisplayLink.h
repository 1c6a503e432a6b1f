#pragma once
#include <functional>

class RunLoop;

// The frame driver: calls its target once per display refresh, or once every `frameInterval`
// refreshes. The refresh rate is 60 Hz, or the run loop's stepped refresh. A link does not fire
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
    double GetTickSeconds() const;

    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused || m_Firing; }

    // Starts ticking one interval from now.
    void AddToRunLoop(RunLoop& loop);
    void Invalidate();

    double GetNextFireTime() const { return m_NextFireTime; }
    // Called by the run loop: runs the target when a tick is due and the link is not paused.
    void FireIfDue(double now);

private:
    std::function<void()> m_Target;
    RunLoop* m_RunLoop = nullptr;
    double m_NextFireTime = 0.0;
    int m_FrameInterval = 1;
    bool m_Paused = false;
    bool m_Firing = false;
};
