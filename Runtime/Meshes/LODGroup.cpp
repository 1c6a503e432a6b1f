/*
 * Records group membership in two ways, as instance ids per level and as renderer pointers, and
 * answers level queries from the ids.
 */
#include "Runtime/Meshes/LODGroup.h"

#include "Runtime/Meshes/Renderer.h"

void LODGroup::AddRenderer(Renderer& renderer, int level)
{
    // The level is used unchecked and must be from 0 to kMaximumLODLevels - 1.
    m_LevelRenderers[level].push_back(renderer.GetInstanceID());
    m_Renderers.push_back(&renderer);
    renderer.SetLODGroup(this);
}

void LODGroup::RemoveRenderer(Renderer& renderer)
{
    for (size_t i = 0; i < m_Renderers.size(); ++i)
    {
        if (m_Renderers[i] == &renderer)
        {
            m_Renderers[i] = m_Renderers.back();
            m_Renderers.pop_back();
            return;
        }
    }
}

void LODGroup::GetRendererLODInfo(const Renderer& renderer, uint16_t& groupIndex, uint32_t& mask) const
{
    groupIndex = static_cast<uint16_t>(m_GroupIndex);
    mask = 0;
    for (int level = 0; level < kMaximumLODLevels; ++level)
    {
        for (InstanceID id : m_LevelRenderers[level])
        {
            if (id == renderer.GetInstanceID())
                mask |= 1u << level;
        }
    }
}
