/*
 * Frees the precomputed data of systems and probe sets, and builds the material buffers derived
 * from a system. The getters go through Derived, which on a null member has CreateDerivedMembers
 * rebuild the whole group, not just the member asked for. That needs the system core, material
 * data and input workspace in place; until then a getter returns null and the next call tries
 * again.
 */
#include "Runtime/GI/Enlighten/RadiosityData.h"

#include <cstring>

namespace
{
void* AllocateKitMemory(uint32_t size, const char* text)
{
    return size > 0 ? GIKit::AlignedMalloc(size, 16, text) : nullptr;
}
}

RadiosityData::~RadiosityData()
{
    GIKit::ReleaseDataObject(inputWorkspace);
    ReleaseVisibilityData(visibilityData);
    GIKit::ReleaseDataObject(systemCore);
    GIKit::ReleaseDataObject(materialData);
    if (rgbxTexture != nullptr)
        rgbxTexture->Release();
    DestroyChartIndexMap(chartIndexMap);
    ReleaseDerivedMembers();
}

uint8_t* RadiosityData::GetAlbedoTextureData() { return Derived(m_AlbedoTextureData); }
uint8_t* RadiosityData::GetEmissiveTextureData() { return Derived(m_EmissiveTextureData); }
GIKit::AlbedoBuffer* RadiosityData::GetAlbedoBuffer() { return Derived(m_AlbedoBuffer); }
GIKit::EmissiveBuffer* RadiosityData::GetEmissiveBuffer() { return Derived(m_EmissiveBuffer); }
GIKit::DynamicMaterialWorkspace* RadiosityData::GetDynamicMaterialWorkspace() { return Derived(m_DynamicMaterialWorkspace); }

bool RadiosityData::GetAlbedoTextureSize(int32_t& width, int32_t& height) const
{
    // Short-circuits without a core, leaving width and height as the caller set them.
    return systemCore != nullptr && GIKit::GetTextureSize(systemCore, 1, width, height);
}

void RadiosityData::ReleaseDerivedMembers()
{
    GIKit::AlignedFree(m_DynamicMaterialWorkspace);
    GIKit::AlignedFree(m_AlbedoBuffer);
    GIKit::AlignedFree(m_EmissiveBuffer);
    GIKit::AlignedFree(m_AlbedoTextureData);
    GIKit::AlignedFree(m_EmissiveTextureData);
    // Null is what tells Derived to build the group again, so each pointer is cleared after its
    // free.
    m_DynamicMaterialWorkspace = nullptr;
    m_AlbedoBuffer = nullptr;
    m_EmissiveBuffer = nullptr;
    m_AlbedoTextureData = nullptr;
    m_EmissiveTextureData = nullptr;
}

bool RadiosityData::CreateDerivedMembers()
{
    if (systemCore == nullptr || materialData == nullptr || inputWorkspace == nullptr)
        return false;
    // Drops what an earlier, partly failed attempt left, which would otherwise leak. Pointers
    // taken from the getters before this are no longer valid.
    ReleaseDerivedMembers();
    m_DynamicMaterialWorkspace = GIKit::CreateDynamicMaterialWorkspace(
        materialData, AllocateKitMemory(GIKit::CalcDynamicMaterialWorkspaceSize(materialData), "DynamicMaterialWorkspace"));
    m_AlbedoBuffer =
        GIKit::CreateAlbedoBuffer(inputWorkspace, AllocateKitMemory(GIKit::CalcAlbedoBufferSize(inputWorkspace), "AlbedoBuffer"));
    m_EmissiveBuffer =
        GIKit::CreateEmissiveBuffer(inputWorkspace, AllocateKitMemory(GIKit::CalcEmissiveBufferSize(inputWorkspace), "EmissiveBuffer"));
    int32_t width = 0, height = 0;
    if (GIKit::GetTextureSize(systemCore, 1, width, height) && width > 0 && height > 0)
    {
        // Four bytes per texel: 64 by 32 gives 8192 bytes for each of the two textures.
        const uint32_t bytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
        m_AlbedoTextureData = static_cast<uint8_t*>(AllocateKitMemory(bytes, "AlbedoTextureData"));
        m_EmissiveTextureData = static_cast<uint8_t*>(AllocateKitMemory(bytes, "EmissiveTextureData"));
        if (m_AlbedoTextureData != nullptr)
            std::memset(m_AlbedoTextureData, 0, bytes);
        if (m_EmissiveTextureData != nullptr)
            std::memset(m_EmissiveTextureData, 0, bytes);
    }
    // Derived ignores this result and returns the member itself, so a partial group still serves
    // what it has.
    return m_DynamicMaterialWorkspace != nullptr && m_AlbedoBuffer != nullptr && m_EmissiveBuffer != nullptr &&
           m_AlbedoTextureData != nullptr && m_EmissiveTextureData != nullptr;
}

ProbeSetData::~ProbeSetData()
{
    GIKit::ReleaseDataObject(radProbeSetCore);
    DestroyProbeSetPositions(positions);
}
