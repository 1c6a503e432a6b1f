/*
 * Builds and updates the per-cluster albedo and emission of a system in memory the caller
 * supplies. The Calc functions give the byte size, and the Create functions lay a 16-byte header
 * and an array over that memory and fill in defaults. Textures can then replace the defaults, and
 * materials marked dynamic override the emission of their clusters when UpdateEmissiveBuffer runs.
 * Materials are named by GUID but stored by their index in the material data, so a workspace must
 * be used with the material data it was created from.
 */
#include "Platform/GIKit/Materials.h"

#include <algorithm>

namespace GIKit
{
namespace
{
uint32_t MaterialCount(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    return materialData != nullptr ? materialData->m_Blocks[1].CountOf<GeoGuid>() : 0;
}

// Linear search; the index found also selects the workspace entry and is what block 0 stores per
// cluster. A repeated GUID resolves to its first position, and -1 means not found.
int FindMaterial(const ClusterAlbedoWorkspaceMaterialData* materialData, const GeoGuid& material)
{
    const uint32_t count = MaterialCount(materialData);
    const GeoGuid* guids = materialData != nullptr ? materialData->m_Blocks[1].As<GeoGuid>() : nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (guids[i] == material)
            return static_cast<int>(i);
    }
    return -1;
}

// Nothing is allocated: the result points into the caller's memory, which must be at least as
// large as the matching Calc function says. Ten clusters take 16 + 10 * 16 = 176 bytes.
template<class Buffer>
Buffer* CreateColourBuffer(const InputWorkspace* workspace, void* memory, int defaultBlock)
{
    if (workspace == nullptr || memory == nullptr)
        return nullptr;
    Buffer* buffer = static_cast<Buffer*>(memory);
    buffer->m_ClusterCount = GetClusterCount(*workspace);
    std::fill(std::begin(buffer->m_Reserved), std::end(buffer->m_Reserved), 0u);
    const DataBlock& defaults = workspace->m_Blocks[defaultBlock];
    // Every value is written, since the memory may hold anything. Clusters beyond the end of the
    // default block become black with alpha 1.
    for (uint32_t i = 0; i < buffer->m_ClusterCount; ++i)
        buffer->Values()[i] = i < defaults.CountOf<Colour4>() ? defaults.As<Colour4>()[i] : Colour4 { 0, 0, 0, 1 };
    return buffer;
}

// The average of the covered texels (alpha above 0) of each cluster's rectangle, scaled; clusters
// without covered texels keep their value.
bool AverageRectangles(const InputWorkspace* workspace, const uint8_t* texels, int32_t width, int32_t height, float scale,
                       ClusterColourBuffer* buffer)
{
    if (workspace == nullptr || texels == nullptr || buffer == nullptr)
        return false;
    const DataBlock& rects = workspace->m_Blocks[2];
    // The buffer and the rectangle block may differ in length, so only clusters present in both
    // are touched.
    const uint32_t count = std::min(buffer->m_ClusterCount, rects.CountOf<ClusterRect>());
    for (uint32_t i = 0; i < count; ++i)
    {
        const ClusterRect& rect = rects.As<ClusterRect>()[i];
        float sum[3] = {};
        int samples = 0;
        // Rectangles exclude their x1 and y1 edges, so 0, 0, 2, 2 covers four texels. Clamping to
        // the texture keeps the reads inside it, and an empty or fully outside rectangle yields no
        // samples.
        for (int y = std::max(rect.y0, 0); y < std::min(rect.y1, height); ++y)
        {
            for (int x = std::max(rect.x0, 0); x < std::min(rect.x1, width); ++x)
            {
                // Rows are tightly packed at four bytes a texel; the cast makes the offset
                // arithmetic size_t wide.
                const uint8_t* texel = texels + (static_cast<size_t>(y) * width + x) * 4;
                if (texel[3] == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                    sum[c] += texel[c] / 255.0f;
                ++samples;
            }
        }
        // Skipping clusters without samples also avoids a division by zero. Two covered texels
        // with red 255 and 0 average 0.5, which a scale of 3 turns into 1.5; the result is not
        // clamped.
        if (samples > 0)
            buffer->Values()[i] = Colour4 { sum[0] / samples * scale, sum[1] / samples * scale, sum[2] / samples * scale, 1 };
    }
    return true;
}
}

uint32_t CalcDynamicMaterialWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    // Three materials take 16 + 3 * 32 = 112 bytes. Null gives 0, while material data without
    // materials still needs the header.
    return materialData != nullptr ? sizeof(DynamicMaterialWorkspace) + MaterialCount(materialData) * sizeof(DynamicMaterialWorkspace::Entry)
                                   : 0;
}

DynamicMaterialWorkspace* CreateDynamicMaterialWorkspace(const ClusterAlbedoWorkspaceMaterialData* materialData, void* memory)
{
    if (materialData == nullptr || memory == nullptr)
        return nullptr;
    DynamicMaterialWorkspace* workspace = static_cast<DynamicMaterialWorkspace*>(memory);
    workspace->m_MaterialCount = MaterialCount(materialData);
    std::fill(std::begin(workspace->m_Reserved), std::end(workspace->m_Reserved), 0u);
    // Entries start black and not dynamic, so an update changes no cluster until a material is
    // marked.
    for (uint32_t i = 0; i < workspace->m_MaterialCount; ++i)
        workspace->Entries()[i] = DynamicMaterialWorkspace::Entry { { 0, 0, 0, 1 }, 0, { 0, 0, 0 } };
    return workspace;
}

uint32_t CalcAlbedoBufferSize(const InputWorkspace* workspace)
{
    return workspace != nullptr ? sizeof(AlbedoBuffer) + GetClusterCount(*workspace) * sizeof(Colour4) : 0;
}

AlbedoBuffer* CreateAlbedoBuffer(const InputWorkspace* workspace, void* memory)
{
    // Block 3 holds the default albedo.
    return CreateColourBuffer<AlbedoBuffer>(workspace, memory, 3);
}

uint32_t CalcEmissiveBufferSize(const InputWorkspace* workspace)
{
    return workspace != nullptr ? sizeof(EmissiveBuffer) + GetClusterCount(*workspace) * sizeof(Colour4) : 0;
}

EmissiveBuffer* CreateEmissiveBuffer(const InputWorkspace* workspace, void* memory)
{
    // Block 1 holds the emission.
    return CreateColourBuffer<EmissiveBuffer>(workspace, memory, 1);
}

bool GetTextureSize(const RadSystemCore* core, int shift, int32_t& width, int32_t& height)
{
    if (core == nullptr || shift < 0 || shift > 16)
        return false;
    // A 256 x 128 output with shift 2 gives 64 x 32. A large shift can bring a side down to 0, and
    // on failure the outputs are left unset.
    width = static_cast<int32_t>(core->GetOutputWidth() >> shift);
    height = static_cast<int32_t>(core->GetOutputHeight() >> shift);
    return true;
}

bool InitialiseAlbedoBufferFromTexture(const InputWorkspace* workspace, const uint8_t* texels, int32_t width, int32_t height,
                                       AlbedoBuffer* buffer)
{
    return AverageRectangles(workspace, texels, width, height, 1.0f, buffer);
}

bool InitialiseEmissiveBufferFromTexture(const InputWorkspace* workspace, const uint8_t* texels, int32_t width, int32_t height,
                                         float intensity, EmissiveBuffer* buffer)
{
    return AverageRectangles(workspace, texels, width, height, intensity, buffer);
}

uint32_t CalcMaterialGuidsLookupWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    // Each material takes 16 + 4 = 20 bytes, with no header. Null material data gives 0.
    return MaterialCount(materialData) * static_cast<uint32_t>(sizeof(GeoGuid) + sizeof(uint32_t));
}

bool InitialiseMaterialEmissiveAsDynamic(DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                                         const GeoGuid& material)
{
    const int index = FindMaterial(materialData, material);
    // The index comes from the material data but the entries from the workspace, so it is checked
    // against the workspace's own count as well.
    if (workspace == nullptr || index < 0 || static_cast<uint32_t>(index) >= workspace->m_MaterialCount)
        return false;
    // Only the flag changes: until a colour is set, the material's clusters turn to the entry's
    // black on the next update.
    workspace->Entries()[index].isDynamic = 1;
    return true;
}

bool SetMaterialEmissiveColour(DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                               const GeoGuid& material, const Colour4& colour)
{
    const int index = FindMaterial(materialData, material);
    if (workspace == nullptr || index < 0 || static_cast<uint32_t>(index) >= workspace->m_MaterialCount)
        return false;
    // The colour is only stored here. It reaches the clusters through UpdateEmissiveBuffer, and
    // only if the material is also marked dynamic.
    workspace->Entries()[index].emissive = colour;
    return true;
}

bool UpdateAlbedoBuffer(const DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                        AlbedoBuffer* buffer)
{
    // The result only reports whether all three arguments were given.
    return workspace != nullptr && materialData != nullptr && buffer != nullptr;
}

bool UpdateEmissiveBuffer(const DynamicMaterialWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                          EmissiveBuffer* buffer)
{
    if (workspace == nullptr || materialData == nullptr || buffer == nullptr)
        return false;
    const DataBlock& clusterMaterials = materialData->m_Blocks[0];
    const uint32_t count = std::min(buffer->m_ClusterCount, clusterMaterials.CountOf<uint32_t>());
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t material = clusterMaterials.As<uint32_t>()[i];
        // Block 0 values outside the workspace are passed over, so such clusters keep their
        // emission, as do those of materials not marked dynamic. For the rest the colour replaces
        // the old value, including one averaged from a texture.
        if (material < workspace->m_MaterialCount && workspace->Entries()[material].isDynamic != 0)
            buffer->Values()[i] = workspace->Entries()[material].emissive;
    }
    return true;
}
}
