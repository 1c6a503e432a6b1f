#include "Runtime/Camera/LightProbes.h"

#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
LightProbeProxyVolumeManager* s_ProxyVolumes = nullptr;
}

LightProbeProxyVolumeManager* LightProbeProxyVolumeManager::Get()
{
    return s_ProxyVolumes;
}

void LightProbeProxyVolumeManager::Create()
{
    if (s_ProxyVolumes == nullptr)
        s_ProxyVolumes = QUORL_NEW(LightProbeProxyVolumeManager, kMemRenderer);
}

void LightProbeProxyVolumeManager::Destroy()
{
    QUORL_DELETE(s_ProxyVolumes, kMemRenderer);
    s_ProxyVolumes = nullptr;
}

void LightProbeProxyVolumeManager::UpdateIfExists()
{
    if (s_ProxyVolumes != nullptr)
        s_ProxyVolumes->Update();
}

void LightProbeProxyVolumeManager::Update()
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    m_Enabled = settings != nullptr && settings->HasLightProbes();
}
