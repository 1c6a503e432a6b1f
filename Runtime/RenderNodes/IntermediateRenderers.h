#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/SceneNode.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"

// Renderers made for one frame by code (a mesh drawn with a material, a canvas batch): not
// components, drawn by every camera (the scene's global list) or by one camera (its own list),
// and destroyed when the list is cleared.
class IntermediateRenderers
{
public:
    IntermediateRenderers() : m_Nodes(kMemDynamicArray), m_Bounds(kMemDynamicArray) {}
    ~IntermediateRenderers() { Clear(0); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Takes ownership of the renderer (its deleting destructor returns it to its pool).
    void Add(BaseRenderer* renderer, int layer);
    // Destroys the renderers from the index on and shrinks both arrays to it.
    void Clear(size_t fromIndex);

    RendererSource GetSource() const { return {m_Nodes.data(), m_Bounds.data(), static_cast<int32_t>(m_Nodes.size())}; }
    size_t GetCount() const { return m_Nodes.size(); }

private:
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
};

