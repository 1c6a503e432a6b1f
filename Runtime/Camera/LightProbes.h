#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"

// Light probes cannot exist in this build: there is no light-probe asset class and no probe
// proxy-volume component. What remains is the global proxy-volume manager, whose volume list
// stays empty and which switches itself off every frame for want of a light-probe set, so every
// renderer takes its branch for a scene without probes.
class LightProbeProxyVolumeManager
{
public:
    static LightProbeProxyVolumeManager* Get();
    // Made by the render settings' class initialisation, destroyed by its clean-up.
    static void Create();
    static void Destroy();
    // Once per rendered frame: the volumes need a light-probe set, which never exists here.
    static void UpdateIfExists();

    bool IsEnabled() const { return m_Enabled; }
    size_t GetVolumeCount() const { return m_Volumes.size(); }

private:
    void Update();

    std::vector<InstanceID> m_Volumes;
    bool m_Enabled = true;
};
