#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class BaseRenderer;

// What shaders sample of one proxy volume: its three harmonics textures (3D), its box, the
// world-to-object matrix and a flag.
struct ProbeVolumeData
{
    GpuTextureId harmonicsTextures[3] = {0, 0, 0};
    AABB bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    Matrix4x4f worldToObject = Matrix4x4f::Identity();
    float flag = 1.0f;
};

// Light-probe proxy volumes: grids of probe samples around one object. There is no proxy-volume
// component in this build, so the global manager's volume list stays empty; it switches itself off
// every frame unless the scene has a light-probe set, and every renderer takes the branch for a
// scene without volumes.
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
    // The position of a volume component in the list, -1 when it is not listed.
    int16_t IndexOf(InstanceID volume) const;
    // Per volume in list order; a render loop copies it when it starts.
    const std::vector<ProbeVolumeData>& GetVolumeData() const { return m_VolumeData; }

private:
    void Update();

    std::vector<InstanceID> m_Volumes;
    std::vector<ProbeVolumeData> m_VolumeData;
    bool m_Enabled = true;
};

// The proxy volume a renderer samples: -1 without a manager or unless the renderer's light-probe
// usage asks for a volume (2); else the volume component (class 259) on the renderer's own game
// object (renderer kinds up to 8), or on its override game object when that is loaded.
int16_t FindProbeVolumeIndex(const LightProbeProxyVolumeManager* manager, const BaseRenderer& renderer);
