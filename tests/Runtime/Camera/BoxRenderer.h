#pragma once
#include "Runtime/RenderNodes/BaseRenderer.h"

// A renderer that is only a world box on a layer (not a component): enough for the renderer scene,
// culling and node preparation. It remembers the handle the scene gave it.
class BoxRenderer : public BaseRenderer
{
public:
    static constexpr uint32_t kType = 9;

    explicit BoxRenderer(const AABB& bounds = AABB(), int layer = 0, uint32_t type = kType) : BaseRenderer(type), m_Layer(layer)
    {
        m_Data.localBounds = bounds;
    }

    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return materialCount; }
    InstanceID GetMaterialID(int) const override { return kInstanceIDNone; }
    void UpdateTransformInfo() override { m_Data.worldBounds = m_Data.localBounds; }
    void SetSceneHandle(int handle) override { sceneHandle = handle; }
    void SetCastShadows(uint32_t mode) { m_Data.flags.SetField(RendererFlags::kCastShadowsMask, RendererFlags::kCastShadowsShift, mode); }

    int sceneHandle = -1;
    int materialCount = 0;

private:
    int m_Layer;
};
