#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/ObjectTypes.h"

class Renderer;

// A group's membership: the renderers of each level (by InstanceID) and the renderers that point
// at the group. What creates groups (a LOD group component) fills it and its manager record.
class LODGroup
{
public:
    explicit LODGroup(int groupIndex) : m_GroupIndex(groupIndex), m_Renderers(kMemRenderer) {}

    int GetGroupIndex() const { return m_GroupIndex; }
    void AddRenderer(Renderer& renderer, int level);
    // Moves the last renderer into the removed one's place.
    void RemoveRenderer(Renderer& renderer);
    // The group index and the mask of levels the renderer is in (bit i: level i).
    void GetRendererLODInfo(const Renderer& renderer, uint16_t& groupIndex, uint32_t& mask) const;

private:
    int m_GroupIndex;
    dynamic_array<Renderer*> m_Renderers;
    dynamic_array<InstanceID> m_LevelRenderers[kMaximumLODLevels];
};
