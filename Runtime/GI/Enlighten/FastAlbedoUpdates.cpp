// Keeping the kit's albedo and emissive buffers current: systems queued for a re-render of their
// materials, and emission colours changed in place through the kit's dynamic materials.
#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIAlbedoRendering.h"
#include "Runtime/GI/Enlighten/GIImagePostProcess.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

namespace
{
// Null when no lightmap settings exist. The callers below treat that like a renderer or system the
// mapping does not know, and return false.
const EnlightenSceneMapping* ActiveMapping()
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    return settings != nullptr ? &settings->GetEnlightenSceneMapping() : nullptr;
}

// Follows the renderer's systemId as an index into the mapping's systems. A negative id, or one at
// or past the end, gives null. The pointer aims into the mapping's own vector, so it must not be
// kept beyond a change to that vector.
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

// All 16 bytes are carried over unchanged. The result serves as the input hash for the mapping
// lookup and as the printable form in the warning.
Hash128 GIObjectKey(const GIKit::GeoGuid& guid)
{
    Hash128 hash;
    std::memcpy(hash.u64, guid.u64, 16);
    return hash;
}

// Emission is drawn from the materials marked realtime-emissive.
constexpr float kEmissiveTextureScale = 1.0f;

// The system's renderers in mapping order, each with its place in the system's texture.
dynamic_array<GIRendererEntry> RendererEntriesOf(const EnlightenSceneMapping& mapping, const EnlightenSystemInformation& system)
{
    dynamic_array<GIRendererEntry> entries(kMemTempAlloc);
    const std::vector<EnlightenRendererInformation>& renderers = mapping.GetRenderers();
    // The range is cut off at the end of the renderer list: with rendererIndex 10, rendererSize 4
    // and 12 renderers, only entries 10 and 11 are taken. The sum is formed as size_t, so it is
    // not limited to the width of the stored fields.
    for (size_t i = system.rendererIndex; i < renderers.size() && i < static_cast<size_t>(system.rendererIndex) + system.rendererSize; ++i)
    {
        GIRendererEntry entry;
        entry.instanceID = renderers[i].renderer.GetInstanceID();
        entry.lightmapScaleOffset = renderers[i].dynamicLightmapSTInSystem;
        entries.push_back(entry);
    }
    return entries;
}
}

// Keeps the queue sorted and free of duplicates, so a system queued several times is held once.
// Inserting B into {A, C} finds C as the first element not less than B and places B before it; a
// second B finds itself and changes nothing. The binary search relies on the queue already being
// sorted, so other code must not append to it directly.
void InsertPendingSystem(std::vector<GIKit::GeoGuid>& queue, const GIKit::GeoGuid& system)
{
    auto position = std::lower_bound(queue.begin(), queue.end(), system);
    if (position == queue.end() || *position != system)
        queue.insert(position, system);
}

// Only queues the systems; nothing is rendered here. Systems already waiting stay in the queue
// once.
void EnlightenRuntimeManager::RefreshAllMaterials()
{
    for (const auto& entry : m_Systems)
        InsertPendingSystem(m_PendingMaterialRefresh, entry.first);
}

// Renders albedo and emission at twice the texture size, lets the post-processing halve them,
// stores both in the system's textures and rebuilds the kit's two input buffers from those.
// Returns false if anything needed is absent or a step fails.
bool EnlightenRuntimeManager::RefreshSystemMaterials(const GIKit::GeoGuid& system)
{
    RadiosityData* data = m_Repository.FindSystemData(GetDataHash(system));
    const EnlightenSceneMapping* mapping = ActiveMapping();
    // Two different keys are in play: the loaded data is found by the data hash derived from the
    // system, the mapping record by the system's input hash.
    const EnlightenSystemInformation* info = mapping != nullptr ? mapping->FindSystemRecordByInputHash(GIObjectKey(system)) : nullptr;
    // Everything is tested before the first draw, so a partly loaded system costs no rendering and
    // none of its textures are touched. The dynamic material workspace and the material data are
    // required here although this method does not use them further.
    if (data == nullptr || info == nullptr || data->GetAlbedoTextureData() == nullptr || data->GetEmissiveTextureData() == nullptr ||
        data->GetAlbedoBuffer() == nullptr || data->GetEmissiveBuffer() == nullptr || data->GetDynamicMaterialWorkspace() == nullptr ||
        data->materialData == nullptr)
        return false;
    int32_t width = 0, height = 0;
    if (!data->GetAlbedoTextureSize(width, height) || width <= 0 || height <= 0)
        return false;
    // Gaps are filled within each chart only when the chart map matches the rendered image.
    const ChartIndexMap* charts = data->chartIndexMap;
    if (charts != nullptr && !ChartIndexMapFits(charts, 2 * width, 2 * height))
    {
        // The warning is given once per system, however often that system is refreshed; the chart
        // map is still dropped each time.
        if (std::find(m_UnfitChartMapsReported.begin(), m_UnfitChartMapsReported.end(), system) == m_UnfitChartMapsReported.end())
        {
            m_UnfitChartMapsReported.push_back(system);
            WarningString(FormatString("GI system %s: its chart index map is %dx%d, not the rendered %dx%d; gaps are filled across charts.",
                                       Hash128ToHexString(GIObjectKey(system)).c_str(), charts->width, charts->height, 2 * width, 2 * height));
        }
        charts = nullptr;
    }
    // Size of the halved image at four bytes per texel: a 64x32 texture is rendered at 128x64 and
    // needs 64 * 32 * 4 = 8192 bytes.
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    uint8_t* block = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemTempAlloc, bytes, 16));
    if (block == nullptr)
        return false;
    const dynamic_array<GIRendererEntry> entries = RendererEntriesOf(*mapping, *info);
    bool rendered = RenderAlbedo(2 * width, 2 * height, entries, block, 1, 1, kGIMetaFlagAlbedo, true, charts);
    if (rendered)
    {
        // The same block receives the emission next, so the albedo has to be copied out first.
        std::memcpy(data->GetAlbedoTextureData(), block, bytes);
        rendered = RenderEmission(2 * width, 2 * height, entries, block, 1, 1, kGIMetaFlagEmission, true, charts);
        if (rendered)
            std::memcpy(data->GetEmissiveTextureData(), block, bytes);
    }
    QUORL_FREE(kMemTempAlloc, block);
    // The kit's buffers are rebuilt only when both renders succeeded, albedo first; the chain
    // stops at the first failure.
    return rendered &&
           GIKit::InitialiseAlbedoBufferFromTexture(data->inputWorkspace, data->GetAlbedoTextureData(), width, height, data->GetAlbedoBuffer()) &&
           GIKit::InitialiseEmissiveBufferFromTexture(data->inputWorkspace, data->GetEmissiveTextureData(), width, height, kEmissiveTextureScale,
                                                      data->GetEmissiveBuffer());
}

// Queues the renderer's whole system, since the textures are rendered per system and not per
// renderer. False means the mapping does not place this renderer in a system, and nothing was
// queued.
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

// The cheap route for a plain colour change: no meta pass is drawn, the colour goes straight to
// the kit's dynamic material for this renderer.
bool EnlightenRuntimeManager::UpdateRendererEmission(Renderer& renderer, const Vector4f& emission)
{
    const EnlightenSceneMapping* mapping = ActiveMapping();
    const EnlightenRendererInformation* entry = mapping != nullptr ? mapping->GetRendererInformation(renderer.GetInstanceID()) : nullptr;
    const EnlightenSystemInformation* system = entry != nullptr ? SystemOfRenderer(*mapping, *entry) : nullptr;
    if (system == nullptr)
        return false;
    // The result may be null; SetEmissiveColour tests it.
    RadiosityData* data = m_Repository.FindSystemData(system->radiositySystemHash);
    const ColorRGBAf colour(emission.x, emission.y, emission.z, emission.w);
    // The renderer's instance hash doubles as the material's id in the kit. The upload is queued
    // only after the colour was accepted.
    if (!SetEmissiveColour(GuidOf(entry->instanceHash), data, colour))
        return false;
    InsertPendingSystem(m_PendingAlbedoUpload, GuidOf(system->inputSystemHash));
    return true;
}

// Marks the material as dynamic in the workspace, gives it the colour, then rebuilds the emissive
// buffer from the stored texture. The texture itself is only read.
bool EnlightenRuntimeManager::SetEmissiveColour(const GIKit::GeoGuid& material, RadiosityData* data, const ColorRGBAf& colour)
{
    if (data == nullptr)
        return false;
    GIKit::DynamicMaterialWorkspace* workspace = data->GetDynamicMaterialWorkspace();
    const uint8_t* emissiveTexture = data->GetEmissiveTextureData();
    GIKit::EmissiveBuffer* emissive = data->GetEmissiveBuffer();
    if (workspace == nullptr || emissiveTexture == nullptr || emissive == nullptr || data->materialData == nullptr)
        return false;
    // Red, green and blue are converted to linear, so a gamma value of 0.5 becomes roughly 0.2;
    // alpha is passed on as it is.
    const GIKit::Colour4 linear { GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g), GammaToLinearSpace(colour.b), colour.a };
    // The order matters: the material's emission is made dynamic first, and the colour is set only
    // if that worked.
    if (!GIKit::InitialiseMaterialEmissiveAsDynamic(workspace, data->materialData, material) ||
        !GIKit::SetMaterialEmissiveColour(workspace, data->materialData, material, linear))
        return false;
    int32_t width = 0, height = 0;
    // The albedo size serves for the emissive texture too: RefreshSystemMaterials fills both with
    // images of the same dimensions.
    if (!data->GetAlbedoTextureSize(width, height))
        return false;
    // The texture holds what the renderers emit themselves; the dynamic colours are laid over it
    // when the buffers are handed to the kit.
    return GIKit::InitialiseEmissiveBufferFromTexture(data->inputWorkspace, emissiveTexture, width, height, kEmissiveTextureScale, emissive);
}
