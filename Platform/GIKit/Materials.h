#pragma once
#include <cstdint>

#include "Platform/GIKit/DataObjects.h"

namespace GIKit
{
// Per-cluster albedo (or emission) in linear RGB, laid out in the memory the caller provides.
struct ClusterColourBuffer
{
    uint32_t m_ClusterCount;
    uint32_t m_Reserved[3];
    Colour4* Values() { return reinterpret_cast<Colour4*>(this + 1); }
    const Colour4* Values() const { return reinterpret_cast<const Colour4*>(this + 1); }
};
struct AlbedoBuffer : ClusterColourBuffer {};
struct EmissiveBuffer : ClusterColourBuffer {};

// The materials of a system that can change at run time: per material, whether its emission is
// dynamic and its emissive colour.
struct DynamicMaterialWorkspace
{
    uint32_t m_MaterialCount;
    uint32_t m_Reserved[3];
    struct Entry
    {
        Colour4 emissive;
        uint32_t isDynamic;
        uint32_t reserved[3];
    };
    Entry* Entries() { return reinterpret_cast<Entry*>(this + 1); }
    const Entry* Entries() const { return reinterpret_cast<const Entry*>(this + 1); }
};

// What the albedo-data setter of a system takes: its new albedo and emissive buffers.
struct SystemAlbedoData
{
    const AlbedoBuffer* m_AlbedoBuffer = nullptr;
    const EmissiveBuffer* m_EmissiveBuffer = nullptr;
    const void* m_Reserved0 = nullptr;
    int32_t m_Reserved1 = 0;
    int32_t m_CopyBuffers = 1;
};

uint32_t CalcDynamicMaterialWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData);
DynamicMaterialWorkspace* CreateDynamicMaterialWorkspace(const ClusterAlbedoWorkspaceMaterialData* materialData, void* memory);
uint32_t CalcAlbedoBufferSize(const InputWorkspace* workspace);
AlbedoBuffer* CreateAlbedoBuffer(const InputWorkspace* workspace, void* memory);
uint32_t CalcEmissiveBufferSize(const InputWorkspace* workspace);
EmissiveBuffer* CreateEmissiveBuffer(const InputWorkspace* workspace, void* memory);
// The albedo texture size of a system: its output size shifted right by shift.
bool GetTextureSize(const RadSystemCore* core, int shift, int32_t& width, int32_t& height);
// Each cluster takes the average of the covered texels (alpha above 0) of its rectangle of the
// RGBA8 texture; one without covered texels keeps its value.
bool InitialiseAlbedoBufferFromTexture(const InputWorkspace* workspace, const uint8_t* texels, int32_t width, int32_t height,
                                       AlbedoBuffer* buffer);
bool InitialiseEmissiveBufferFromTexture(const InputWorkspace* workspace, const uint8_t* texels, int32_t width, int32_t height,
                                         float intensity, EmissiveBuffer* buffer);
uint32_t CalcMaterialGuidsLookupWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData);
bool InitialiseMaterialEmissiveAsDynamic(DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                                         const GeoGuid& material);
bool SetMaterialEmissiveColour(DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                               const GeoGuid& material, const Colour4& colour);
// The albedo of the dynamic materials is the texture's: nothing to change.
bool UpdateAlbedoBuffer(const DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                        AlbedoBuffer* buffer);
// Clusters of materials with dynamic emission take their material's colour.
bool UpdateEmissiveBuffer(const DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                          EmissiveBuffer* buffer);
}
