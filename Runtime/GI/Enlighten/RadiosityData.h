#pragma once
#include <cstdint>

#include "Runtime/GI/Enlighten/GIDataFiles.h"

// The precomputed data of one GI system and the material buffers derived from it on first
// demand. Everything it points to belongs to it and lives in the kit's allocator.
class RadiosityData
{
public:
    RadiosityData() = default;
    RadiosityData(const RadiosityData&) = delete;
    RadiosityData& operator=(const RadiosityData&) = delete;
    ~RadiosityData();

    GIKit::InputWorkspace* inputWorkspace = nullptr;
    VisibilityData* visibilityData = nullptr;
    GIKit::RadSystemCore* systemCore = nullptr;
    GIKit::ClusterAlbedoWorkspaceMaterialData* materialData = nullptr;
    GIKit::GeoRGBXTexture* rgbxTexture = nullptr;
    ChartIndexMap* chartIndexMap = nullptr;

    // Each creates the derived members first when they are missing; null when it cannot.
    uint8_t* GetAlbedoTextureData();
    uint8_t* GetEmissiveTextureData();
    GIKit::AlbedoBuffer* GetAlbedoBuffer();
    GIKit::EmissiveBuffer* GetEmissiveBuffer();
    GIKit::DynamicMaterialWorkspace* GetDynamicMaterialWorkspace();
    // Without creating anything.
    uint8_t* PeekAlbedoTextureData() const { return m_AlbedoTextureData; }
    uint8_t* PeekEmissiveTextureData() const { return m_EmissiveTextureData; }
    // Half the output size each way; false without a system core.
    bool GetAlbedoTextureSize(int32_t& width, int32_t& height) const;

private:
    bool CreateDerivedMembers();
    void ReleaseDerivedMembers();
    template<class Member>
    Member* Derived(Member* const& member)
    {
        if (member == nullptr)
            CreateDerivedMembers();
        return member;
    }

    uint8_t* m_AlbedoTextureData = nullptr;
    uint8_t* m_EmissiveTextureData = nullptr;
    GIKit::DynamicMaterialWorkspace* m_DynamicMaterialWorkspace = nullptr;
    GIKit::AlbedoBuffer* m_AlbedoBuffer = nullptr;
    GIKit::EmissiveBuffer* m_EmissiveBuffer = nullptr;
};

// The precomputed data of one probe set.
class ProbeSetData
{
public:
    ProbeSetData() = default;
    ProbeSetData(const ProbeSetData&) = delete;
    ProbeSetData& operator=(const ProbeSetData&) = delete;
    ~ProbeSetData();

    GIKit::RadProbeSetCore* radProbeSetCore = nullptr;
    ProbeSetPositions* positions = nullptr;
};
