/*
 * Gathers the renderers of a transform hierarchy and subscribes an owner to their events. Collect
 * walks the tree depth first and adds to the list, so a second call without Detach keeps the
 * earlier entries. The owner passed to Detach must be the one given to Collect, because callback
 * and owner together name the registration.
 */
#include "Runtime/Animation/CullingRenderers.h"

#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

void CullingRenderers::Collect(Transform& root, void* owner)
{
    if (auto* renderer = static_cast<Renderer*>(root.GetGameObject().FindComponentDerivedFrom(kClassIDRenderer)))
    {
        m_Renderers.push_back(renderer);
        renderer->AddEventCallback(m_Callback, owner);
    }
    for (int i = 0; i < root.GetChildCount(); ++i)
        Collect(root.GetChild(i), owner);
}

void CullingRenderers::Detach(void* owner)
{
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEventCallback(m_Callback, owner);
    m_Renderers.clear();
}

void CullingRenderers::Remove(const Object* renderer)
{
    for (size_t i = 0; i < m_Renderers.size(); ++i)
    {
        // Only addresses are compared; nothing is read from the renderer.
        if (static_cast<const Object*>(m_Renderers[i]) != renderer)
            continue;
        m_Renderers[i] = m_Renderers.back();
        m_Renderers.pop_back();
        return;
    }
}

bool CullingRenderers::AnyVisible() const
{
    for (const Renderer* renderer : m_Renderers)
        if (renderer->IsVisibleInScene())
            return true;
    // An empty list counts as not visible.
    return false;
}
