#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Camera/Lightmaps/RenderNodeLightmaps.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"

// What render jobs read of the active lightmap settings: the lightmaps mode and the texture
// handles of the baked lightmaps and of the realtime-GI atlases. A job holds a reference for its
// duration; the settings copy the record before changing one that is still held.
class SharedLightmapSettingsData : public ThreadSharedObject
{
public:
    // 0 non-directional, 1 combined directional, 2 separate directional.
    int32_t m_LightmapsMode = 1;
    // Entry i belongs to lightmap i of the settings.
    std::vector<LightmapTextures> m_LightmapTextureIDs;
    // One entry per system atlas of the realtime-GI scene mapping.
    std::vector<DynamicLightmapTextures> m_RealtimeGITextureIDs;

    explicit SharedLightmapSettingsData(MemoryLabel label) : m_Label(label) {}
    // A copy of the mode and both tables with a reference count of its own.
    SharedLightmapSettingsData(const SharedLightmapSettingsData& other);

    static SharedLightmapSettingsData* Create(MemoryLabel label);
    SharedLightmapSettingsData* Clone() const;
    // Destroys the record under its label once the last holder lets go.
    void Release() override;

    // The tables as the render loops bind them; valid while the record is held.
    NodeLightmapData GetNodeLightmapData() const;

private:
    MemoryLabel m_Label;
};
