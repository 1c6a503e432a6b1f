/*
 * Owns the single proxy-volume manager and finds which of its volumes a renderer uses. The lookup
 * goes from the renderer to a game object, to the volume component on it, and to that component's
 * place in the manager's list; a step that fails ends in -1.
 */
#include "Runtime/Camera/LightProbes.h"

#include <algorithm>

#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Meshes/BaseRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"

namespace
{
LightProbeProxyVolumeManager* s_ProxyVolumes = nullptr;
constexpr ClassID kProxyVolumeClassID = 259;
constexpr uint32_t kProxyVolumeProbeUsage = 2;
constexpr uint32_t kLastComponentRendererKind = 8;

// Accepts the id of a game object or of a component on one; an id that is none, not found or of
// another class gives null.
const GameObject* LoadedGameObjectOf(InstanceID id)
{
    Object* object = id != kInstanceIDNone ? GetInstanceIDMap().Find(id) : nullptr;
    if (object == nullptr)
        return nullptr;
    if (object->IsDerivedFromClass(GameObject::kClassID))
        return static_cast<GameObject*>(object);
    return object->IsDerivedFromClass(Component::kClassID) ? static_cast<Component*>(object)->GetGameObjectPtr() : nullptr;
}

const Component* FindVolumeOn(const GameObject* owner)
{
    return owner != nullptr ? owner->FindComponentDerivedFrom(kProxyVolumeClassID) : nullptr;
}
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
    // Clearing the pointer lets Create make a new manager and turns UpdateIfExists into a no-op
    // until then.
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
    // Missing settings count as having no probes.
    m_Enabled = settings != nullptr && settings->HasLightProbes();
}

int16_t LightProbeProxyVolumeManager::IndexOf(InstanceID volume) const
{
    const auto found = std::find(m_Volumes.begin(), m_Volumes.end(), volume);
    return found != m_Volumes.end() ? int16_t(found - m_Volumes.begin()) : int16_t(-1);
}

int16_t FindProbeVolumeIndex(const LightProbeProxyVolumeManager* manager, const BaseRenderer& renderer)
{
    if (manager == nullptr || renderer.GetFlags().GetLightProbeUsage() != kProxyVolumeProbeUsage)
        return -1;
    const Component* volume = nullptr;
    // Only renderer kinds up to 8 have their own object searched; a volume found there wins over
    // the override.
    if (renderer.GetRendererType() <= kLastComponentRendererKind)
        volume = FindVolumeOn(LoadedGameObjectOf(renderer.GetRendererInstanceID()));
    if (volume == nullptr)
        volume = FindVolumeOn(LoadedGameObjectOf(renderer.GetLightProbeVolumeOverrideID()));
    return volume != nullptr ? manager->IndexOf(volume->GetInstanceID()) : int16_t(-1);
}
