#pragma once
#include <cstdint>

// Kinds of GPU memory barrier, by the kind of access that must see earlier shader writes.
enum GlBarrierKind : int32_t
{
    kGlBarrierVertexAttributes = 0,
    kGlBarrierElementArray = 1,
    kGlBarrierUniform = 2,
    kGlBarrierTextureFetch = 3,
    kGlBarrierShaderImageAccess = 4,
    kGlBarrierCommand = 5,
    kGlBarrierPixelBuffer = 6,
    kGlBarrierTextureUpdate = 7,
    kGlBarrierBufferUpdate = 8,
    kGlBarrierFramebuffer = 9,
    kGlBarrierTransformFeedback = 10,
    kGlBarrierAtomicCounter = 11,
    kGlBarrierShaderStorage = 12,
    kGlBarrierKindCount = 13,
};

// The GL barrier bit of each kind.
uint32_t GlBarrierBit(GlBarrierKind kind);

// Which barrier kinds a flush may issue: draws, dispatches and indirect procedural draws.
constexpr uint32_t kGlBarrierDrawMask = 0x3C2F;
constexpr uint32_t kGlBarrierDispatchMask = 0x382C;
constexpr uint32_t kGlBarrierIndirectDrawMask = 0x3C6F;

// Decides when a glMemoryBarrier is needed. Shader writes stamp their resources with the epoch
// after the current one and a barrier opens that epoch, so it covers every write made before it;
// checks only collect the kinds whose last barrier is older than the write, and one barrier per
// flush covers every pending kind the flushing call allows.
class GlBarrierTracker
{
public:
    using IssueFunction = void (*)(uint32_t barrierBits, void* context);

    GlBarrierTracker(IssueFunction issue, void* context) : m_Issue(issue), m_Context(context) {}

    // The stamp a resource written from now on carries.
    uint64_t NextWriteStamp() const { return m_Counter + 1; }
    uint64_t GetCounter() const { return m_Counter; }
    uint32_t GetPendingBits() const { return m_Pending; }

    // A later access of the kind reads a resource written at the stamp.
    void Check(GlBarrierKind kind, uint64_t writeStamp);
    // A CPU-side access: the barrier, when one is needed, is issued now.
    void Immediate(GlBarrierKind kind, uint64_t writeStamp);
    // The next flush may issue only the kinds of the mask.
    void SetAllowedMask(uint32_t mask) { m_Allowed = mask; }
    // Before a draw or dispatch; afterwards the allowed mask is the draw mask again.
    void Flush();
    // Forgets everything (a new context).
    void Reset();

private:
    IssueFunction m_Issue;
    void* m_Context;
    uint64_t m_Stamps[kGlBarrierKindCount] = {};
    uint64_t m_Counter = 1;
    uint32_t m_Pending = 0;
    uint32_t m_Allowed = kGlBarrierDrawMask;
};
