// Keeping the kit's albedo and emissive buffers current: systems queued for a re-render of their
// materials, and emission colours changed in place through the kit's dynamic materials.
#include <algorithm>
#include <cstring>

#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

namespace
{
const EnlightenSceneMapping* ActiveMapping()
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    return settings != nullptr ? &settings->GetEnlightenSceneMapping() : nullptr;
}

const EnlightenSystemInformation* SystemOfRenderer(const EnlightenSceneMapping& mapping, const EnlightenRendererInformation& renderer)
{
    const std::vector<EnlightenSystemInformation>& systems = mapping.GetSystems();
    return renderer.systemId >= 0 && static_cast<size_t>(renderer.systemId) < systems.size() ? &systems[static_cast<size_t>(renderer.systemId)]
                                                                                             : nullptr;
}

GIKit::GeoGuid GuidOf(const Hash128& hash)
{
    return GIKit::GeoGuid::FromBytes(hash.u64);
}
}

void InsertPendingSystem(std::vector<GIKit::GeoGuid>& queue, const GIKit::GeoGuid& system)
{
    auto position = std::lower_bound(queue.begin(), queue.end(), system);
    if (position == queue.end() || *position != system)
        queue.insert(position, system);
}

void EnlightenRuntimeManager::RefreshAllMaterials()
{
    for (const auto& entry : m_Systems)
        InsertPendingSystem(m_PendingMaterialRefresh, entry.first);
}

bool EnlightenRuntimeManager::RendererMaterialsChanged(InstanceID renderer)
{
    const EnlightenSceneMapping* mapping = ActiveMapping();
    const EnlightenRendererInformation* entry = mapping != nullptr ? mapping->GetRendererInformation(renderer) : nullptr;
    const EnlightenSystemInformation* system = entry != nullptr ? SystemOfRenderer(*mapping, *entry) : nullptr;
    if (system == nullptr)
        return false;
    InsertPendingSystem(m_PendingMaterialRefresh, GuidOf(system->inputSystemHash));
    return true;
}

bool EnlightenRuntimeManager::UpdateRendererEmission(Renderer& renderer, const Vector4f& emission)
{
    const EnlightenSceneMapping* mapping = ActiveMapping();
    const EnlightenRendererInformation* entry = mapping != nullptr ? mapping->GetRendererInformation(renderer.GetInstanceID()) : nullptr;
    const EnlightenSystemInformation* system = entry != nullptr ? SystemOfRenderer(*mapping, *entry) : nullptr;
    if (system == nullptr)
        return false;
    RadiosityData* data = m_Repository.FindSystemData(system->radiositySystemHash);
    const ColorRGBAf colour(emission.x, emission.y, emission.z, emission.w);
    if (!SetEmissiveColour(GuidOf(entry->instanceHash), data, colour))
        return false;
    InsertPendingSystem(m_PendingAlbedoUpload, GuidOf(system->inputSystemHash));
    return true;
}

bool EnlightenRuntimeManager::SetEmissiveColour(const GIKit::GeoGuid& material, RadiosityData* data, const ColorRGBAf& colour)
{
    if (data == nullptr)
        return false;
    GIKit::DynamicMaterialWorkspace* workspace = data->GetDynamicMaterialWorkspace();
    const uint8_t* emissiveTexture = data->GetEmissiveTextureData();
    GIKit::EmissiveBuffer* emissive = data->GetEmissiveBuffer();
    if (workspace == nullptr || emissiveTexture == nullptr || emissive == nullptr || data->materialData == nullptr)
        return false;
    const GIKit::Colour4 linear { GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g), GammaToLinearSpace(colour.b), colour.a };
    if (!GIKit::InitialiseMaterialEmissiveAsDynamic(workspace, data->materialData, material) ||
        !GIKit::SetMaterialEmissiveColour(workspace, data->materialData, material, linear))
        return false;
    int32_t width = 0, height = 0;
    if (!data->GetAlbedoTextureSize(width, height))
        return false;
    // The texture holds what the renderers emit themselves; the dynamic colours are laid over it
    // when the buffers are handed to the kit.
    return GIKit::InitialiseEmissiveBufferFromTexture(data->inputWorkspace, emissiveTexture, width, height, 1.0f, emissive);
}
