/*
 * Keeps one reference to the shared lightmap data from the first successful Acquire until
 * destruction.
 */
#include "Runtime/RenderLoops/SceneLightmaps.h"

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Camera/Lightmaps/SharedLightmapSettingsData.h"
#include "Runtime/Shaders/ShaderPassContext.h"

SceneLightmaps::~SceneLightmaps()
{
    if (m_Shared != nullptr)
        m_Shared->Release();
}

void SceneLightmaps::Acquire(ShaderPassContext& passContext)
{
    LightmapSettings* settings = LightmapSettings::GetIfExists();
    // A repeated call stops here, so the single Release in the destructor balances the single
    // acquire.
    if (settings == nullptr || m_Shared != nullptr)
        return;
    m_Shared = settings->AcquireSharedData();
    m_NodeData = m_Shared->GetNodeLightmapData();
    SetLightmapDecodeValues(settings->GetLightmapDecodeValues(), LightmapSettings::GetDynamicLightmapDecodeValues(), passContext.properties);
}
