#pragma once
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

// A concrete renderer for tests: its local bounds are what the test sets, and its type is given
// (kTestRendererType unless a test needs another kind).
class TestRenderer : public Renderer
{
    QUORL_DECLARE_OBJECT_CLASS(TestRenderer, Renderer, 326) // a ClassID no engine class has

public:
    static constexpr uint32_t kTestRendererType = 3;

    explicit TestRenderer(MemoryLabel label) : Renderer(label, kTestRendererType) {}

    void SetLocalBounds(const AABB& bounds)
    {
        m_LocalBounds = bounds;
        SetBoundsDirty();
    }
    void UpdateLocalBounds() override { m_Data.localBounds = m_LocalBounds; }
    void SetType(uint32_t type) { m_Data.flags.SetField(RendererFlags::kTypeMask, 0, type); }
    void SetCastShadows(uint32_t mode) { m_Data.flags.SetField(RendererFlags::kCastShadowsMask, RendererFlags::kCastShadowsShift, mode); }

private:
    AABB m_LocalBounds { Vector3f(), Vector3f(0.5f, 0.5f, 0.5f) };
};

inline ClassRecord& TestRenderer::GetClassRecordStatic()
{
    static ClassRecord record;
    return record;
}

inline void TestRenderer::InitClassRecord()
{
    InitClassRecordOf<TestRenderer>(&ProduceObjectOfClass<TestRenderer>, false);
}
