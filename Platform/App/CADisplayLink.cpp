#include "Platform/App/CADisplayLink.h"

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

double CADisplayLink::GetTickSeconds() const
{
    return m_FrameInterval * RunLoop::RefreshSeconds();
}

void CADisplayLink::AddToRunLoop(RunLoop& loop)
{
    m_RunLoop = &loop;
    m_NextFireTime = RunLoop::Now() + GetTickSeconds();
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
    // The next tick is the first refresh boundary after the frame ended.
    const double tick = GetTickSeconds();
    const double end = RunLoop::Now();
    m_NextFireTime += tick * std::max(1.0, std::ceil((end - m_NextFireTime) / tick));
}
