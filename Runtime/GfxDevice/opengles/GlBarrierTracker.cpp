/*
 * Turns write stamps into barrier bits for the issue callback: checks gather pending kinds, a
 * flush issues the allowed ones together, and an immediate request issues one kind at once.
 */
#include "Runtime/GfxDevice/opengles/GlBarrierTracker.h"

namespace
{
constexpr uint32_t kBarrierBits[kGlBarrierKindCount] = {
    0x1, 0x2, 0x4, 0x8, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000,
};
}

uint32_t GlBarrierBit(GlBarrierKind kind)
{
    return kBarrierBits[kind];
}

void GlBarrierTracker::Check(GlBarrierKind kind, uint64_t writeStamp)
{
    if (m_Stamps[kind] < writeStamp)
        m_Pending |= kBarrierBits[kind];
}

void GlBarrierTracker::Immediate(GlBarrierKind kind, uint64_t writeStamp)
{
    if (m_Stamps[kind] >= writeStamp)
        return;
    m_Issue(kBarrierBits[kind], m_Context);
    // With the counter at 1 a write carries stamp 2; the barrier raises counter and kind stamp to
    // 2, so a repeated check passes while the next write gets 3.
    m_Stamps[kind] = ++m_Counter;
    m_Pending &= ~kBarrierBits[kind];
}

void GlBarrierTracker::Flush()
{
    if (m_Pending != 0)
    {
        const uint32_t issued = m_Pending & m_Allowed;
        if (issued != 0)
            m_Issue(issued, m_Context);
        ++m_Counter;
        for (int kind = 0; kind < kGlBarrierKindCount; ++kind)
            if ((issued & kBarrierBits[kind]) != 0)
                m_Stamps[kind] = m_Counter;
        // Kinds the mask held back stay pending for a later flush.
        m_Pending &= ~issued;
    }
    m_Allowed = kGlBarrierDrawMask;
}

void GlBarrierTracker::Reset()
{
    for (uint64_t& stamp : m_Stamps)
        stamp = 0;
    m_Counter = 1;
    m_Pending = 0;
    m_Allowed = kGlBarrierDrawMask;
}
