/*
 * Keeps a reference-counted record of lightmap handles that render jobs can read while the
 * settings move on to a clone.
 */
#include "Runtime/Camera/Lightmaps/SharedLightmapSettingsData.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

// The base is default-constructed rather than copied, so the clone does not inherit the source's
// holders.
SharedLightmapSettingsData::SharedLightmapSettingsData(const SharedLightmapSettingsData& other)
    : ThreadSharedObject(), m_LightmapsMode(other.m_LightmapsMode), m_LightmapTextureIDs(other.m_LightmapTextureIDs),
      m_RealtimeGITextureIDs(other.m_RealtimeGITextureIDs), m_Label(other.m_Label)
{
}

SharedLightmapSettingsData* SharedLightmapSettingsData::Create(MemoryLabel label)
{
    // The label is passed twice: once to allocate, once for the record to keep for Release.
    return QUORL_NEW(SharedLightmapSettingsData, label, label);
}

SharedLightmapSettingsData* SharedLightmapSettingsData::Clone() const
{
    return QUORL_NEW(SharedLightmapSettingsData, m_Label, *this);
}

void SharedLightmapSettingsData::Release()
{
    if (DropReference())
        QUORL_DELETE(this, m_Label);
}

NodeLightmapData SharedLightmapSettingsData::GetNodeLightmapData() const
{
    NodeLightmapData data;
    data.lightmapsMode = m_LightmapsMode;
    // These pointers alias the vectors, so resizing a table invalidates the returned data.
    data.lightmaps = m_LightmapTextureIDs.data();
    data.lightmapCount = static_cast<int32_t>(m_LightmapTextureIDs.size());
    data.dynamicLightmaps = m_RealtimeGITextureIDs.data();
    data.dynamicLightmapCount = static_cast<int32_t>(m_RealtimeGITextureIDs.size());
    return data;
}
