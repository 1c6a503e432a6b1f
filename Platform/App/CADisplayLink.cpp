#include "Platform/App/CADisplayLink.h"

#include <algorithm>
#include <cmath>

#include "Platform/App/RunLoop.h"

CADisplayLink::CADisplayLink(std::function<void()> target) : m_Target(std::move(target))
{
}

CADisplayLink::~CADisplayLink()
{
    Invalidate();
}

void CADisplayLink::SetFrameInterval(int interval)
{
    if (interval >= 1)
        m_FrameInterval = interval;
}

namespace
{
// The first tick boundary after `end`, counted from the tick that was due: a frame that overran
// drops the ticks it missed.
double NextTickAfter(double due, double tick, double end)
{
    return due + tick * std::max(1.0, std::ceil((end - due) / tick));
}
}

double CADisplayLink::GetTickSeconds() const
{
    // A stepped run draws one frame a step, so skipping refreshes must not skip game time.
    return RunLoop::UsesSteppedClock() ? RunLoop::StepSeconds() : GetRefreshTickSeconds();
}

double CADisplayLink::GetRefreshTickSeconds() const
{
    return m_FrameInterval / kRefreshRate;
}

void CADisplayLink::AddToRunLoop(RunLoop& loop)
{
    m_RunLoop = &loop;
    m_NextFireTime = RunLoop::Now() + GetTickSeconds();
    m_NextRefreshTime = RunLoop::RealNow() + GetRefreshTickSeconds();
    loop.AddDisplayLink(this);
}

void CADisplayLink::Invalidate()
{
    if (m_RunLoop != nullptr)
        m_RunLoop->RemoveDisplayLink(this);
    m_RunLoop = nullptr;
}

void CADisplayLink::FireIfDue(double now)
{
    if (IsPaused() || now < m_NextFireTime)
        return;
    m_Firing = true;
    m_Target();
    m_Firing = false;
    m_NextFireTime = NextTickAfter(m_NextFireTime, GetTickSeconds(), RunLoop::Now());
    if (RunLoop::PacesSteppedClock())
        m_NextRefreshTime = NextTickAfter(m_NextRefreshTime, GetRefreshTickSeconds(), RunLoop::RealNow());
}
