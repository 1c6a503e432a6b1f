/*
 * Collects renderers and their world bounds in two arrays that share one index, and deletes the
 * renderers when the list is cut back.
 */
#include "Runtime/RenderNodes/IntermediateRenderers.h"

#include "Runtime/RenderNodes/BaseRenderer.h"

void IntermediateRenderers::Add(BaseRenderer* renderer, int layer)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    m_Bounds.push_back(bounds);
}

void IntermediateRenderers::Clear(size_t fromIndex)
{
    for (size_t i = fromIndex; i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    // A start index past the end must not grow the arrays with uninitialised entries.
    if (fromIndex < m_Nodes.size())
    {
        m_Nodes.resize_uninitialized(fromIndex);
        m_Bounds.resize_uninitialized(fromIndex);
    }
}
