/*
 * Gives render nodes their probe data: the reflection sampling point, the proxy volume index and
 * the light-probe cell. FillProbeData is registered as the node filler during static
 * initialisation and combines the renderer's settings with the current lightmap settings. It asks
 * the global proxy volume manager for a volume and falls back to ordinary probe blending when
 * there is none. The cell it finds is stored on the renderer as the starting point of the next
 * search, so the filler changes the renderer as well as the node.
 */
#include "Runtime/Camera/Probes/LightProbes.h"

#include <algorithm>

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/RenderNodes/BaseRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/RenderNodes/RenderNode.h"

namespace
{
LightProbeProxyVolumeManager* s_ProxyVolumes = nullptr;
constexpr ClassID kProxyVolumeClassID = 259;
constexpr uint32_t kProxyVolumeProbeUsage = 2;
constexpr uint32_t kLastComponentRendererKind = 8;

// Accepts the ID of a game object or of a component on one. An unset ID, one the instance map does
// not hold, or an object of another class gives null.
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
    // A repeated call keeps the existing manager and its lists.
    if (s_ProxyVolumes == nullptr)
        s_ProxyVolumes = QUORL_NEW(LightProbeProxyVolumeManager, kMemRenderer);
}

void LightProbeProxyVolumeManager::Destroy()
{
    QUORL_DELETE(s_ProxyVolumes, kMemRenderer);
    // Get then returns null, which FindProbeVolumeIndex accepts, and a later Create can make a new
    // manager.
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
    // Enabled starts out true and reflects the scene only from the first update on.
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
    if (renderer.GetRendererType() <= kLastComponentRendererKind)
        volume = FindVolumeOn(LoadedGameObjectOf(renderer.GetRendererInstanceID()));
    // The override is tried only when the renderer's own object has no volume component. A
    // component found there settles the choice, even if the manager does not list it and the
    // result is -1.
    if (volume == nullptr)
        volume = FindVolumeOn(LoadedGameObjectOf(renderer.GetLightProbeVolumeOverrideID()));
    return volume != nullptr ? manager->IndexOf(volume->GetInstanceID()) : int16_t(-1);
}

namespace
{
constexpr uint32_t kBlendProbesUsage = 1;

Transform* FindLoadedTransform(InstanceID id)
{
    Object* object = id != kInstanceIDNone ? GetInstanceIDMap().Find(id) : nullptr;
    return object != nullptr && object->IsDerivedFromClass(Transform::kClassID) ? static_cast<Transform*>(object) : nullptr;
}

// Without a proxy volume usage 2 samples as 1. A renderer using light probes is placed among them
// at its anchor, or its bounds' centre, starting from where it was found last time.
void FillProbeData(RenderNode& node, BaseRenderer& renderer)
{
    Transform* anchor = FindLoadedTransform(renderer.GetProbeAnchorID());
    node.reflectionProbeSample = ReflectionProbes::GetProbeAnchor(anchor, node.rendererData.worldBounds);
    // This reads the usage from the renderer, while the fallback below changes only the node's
    // flags. The renderer goes on asking for a volume and is looked up again the next time.
    const int16_t volume = FindProbeVolumeIndex(LightProbeProxyVolumeManager::Get(), renderer);
    node.proxyVolumeIndex = volume >= 0 ? uint16_t(volume) : RenderNode::kNoProxyVolume;
    RendererFlags& flags = node.rendererData.flags;
    if (flags.GetLightProbeUsage() == kProxyVolumeProbeUsage && volume < 0)
        flags.SetField(RendererFlags::kLightProbeUsageMask, RendererFlags::kLightProbeUsageShift, kBlendProbesUsage);
    // Read again because the fallback may just have turned 2 into 1. Other usages return here and
    // leave the node's light-probe coordinates untouched.
    const uint32_t usage = flags.GetLightProbeUsage();
    if (usage != kBlendProbesUsage && usage != kProxyVolumeProbeUsage)
        return;
    // Reset before the early returns, so that a node without tetrahedra to search does not keep a
    // cell from an earlier fill.
    node.lightProbeCoords = LightProbeCoordinates();
    if ((flags.Get() & RendererFlags::kFixedLightProbeCoords) != 0)
    {
        // For a fixed probe the hint is a probe index, which GetObjectProbeSH passes to
        // GetProbeSH. Returning here also keeps the search below from overwriting that index with
        // a cell.
        node.lightProbeCoords.tetrahedron = renderer.GetLightProbeTetrahedronHint();
        return;
    }
    const LightmapSettings* lightmaps = LightmapSettings::GetIfExists();
    if (lightmaps == nullptr || !lightmaps->HasLightProbeTetrahedra())
        return;
    const Vector3f position = anchor != nullptr ? anchor->GetWorldPosition() : node.rendererData.worldBounds.m_Center;
    node.lightProbeCoords = lightmaps->GetLightProbeData()->FindCell(position, renderer.GetLightProbeTetrahedronHint());
    // Storing the result lets the next search begin at this cell, which suits an object that moves
    // little between fills.
    renderer.SetLightProbeTetrahedronHint(node.lightProbeCoords.tetrahedron);
}

// Nodes take their probe data from the scene's probes and lightmaps from the start: the filler is
// installed during static initialisation, as the module's other registrations are.
const bool s_ProbeFillerInstalled = (SetRenderNodeProbeFiller(&FillProbeData), true);
}
