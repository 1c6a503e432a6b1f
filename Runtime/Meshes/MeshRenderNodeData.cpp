/*
 * Keeps what a renderer needs to draw a mesh by holding its own references to the mesh data,
 * device buffers and skinned buffers. Init takes the references, the two getters assemble buffers
 * and a draw range from them, and Release gives them back. In between the node does not go back to
 * the Mesh, which is why Mesh detaches its shared objects before changing them.
 */
#include "Runtime/Meshes/MeshRenderNodeData.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Meshes/SubMeshDrawRange.h"

// Overwrites the pointers without releasing earlier ones, so a filled node needs Release before it
// is initialised again.
void MeshRenderNodeData::Init(Mesh& mesh, Mesh* additionalStreamsMesh, InstanceID rendererID, SharedGfxBuffer* skinnedBuffer,
                              SharedGfxBuffer* previousFrameSkinnedBuffer)
{
    meshData = mesh.AcquireSharedData();
    renderingData = mesh.AcquireRenderingData();
    additionalMeshData = additionalStreamsMesh != nullptr ? additionalStreamsMesh->AcquireSharedData() : nullptr;
    additionalRenderingData = additionalStreamsMesh != nullptr ? additionalStreamsMesh->AcquireRenderingData() : nullptr;
    rendererInstanceID = rendererID;
    skinnedVertexBuffer = skinnedBuffer;
    previousFrameSkinnedVertexBuffer = previousFrameSkinnedBuffer;
    // The skinned buffers arrive as the caller's pointers, so the node adds its own references to
    // balance those given up in Release.
    RetainSharedReference(skinnedBuffer);
    RetainSharedReference(previousFrameSkinnedBuffer);
}

void MeshRenderNodeData::Release()
{
    ReleaseSharedReference(meshData);
    ReleaseSharedReference(additionalMeshData);
    ReleaseSharedReference(renderingData);
    ReleaseSharedReference(additionalRenderingData);
    ReleaseSharedReference(skinnedVertexBuffer);
    ReleaseSharedReference(previousFrameSkinnedVertexBuffer);
}

bool MeshRenderNodeData::GetMeshBuffers(uint32_t requestedChannels, MeshBuffers& buffers, bool usePreviousFrameStream) const
{
    buffers = MeshBuffers();
    MeshVertexFormat* format = renderingData != nullptr ? renderingData->GetFormat() : nullptr;
    if (format == nullptr || meshData == nullptr || meshData->vertexData.GetVertexCount() == 0)
        return false;
    uint32_t available = meshData->vertexData.GetChannelMask();
    buffers.indexBuffer = renderingData->GetIndexBuffer();
    renderingData->AppendStreams(buffers);
    if (skinnedVertexBuffer != nullptr)
    {
        // Skinning output replaces the buffer of stream 0, while the stride stays the one the mesh
        // set there. The count is raised to at least 1 in case the mesh brought no streams of its
        // own.
        buffers.streams[0].buffer = skinnedVertexBuffer->GetBuffer();
        buffers.streamCount = std::max<uint32_t>(buffers.streamCount, 1);
    }
    const MeshVertexFormat* additionalFormat = nullptr;
    if (additionalRenderingData != nullptr && additionalMeshData != nullptr &&
        additionalRenderingData->AppendStreams(buffers) > 0)
    {
        available |= additionalMeshData->vertexData.GetChannelMask();
        additionalFormat = additionalRenderingData->GetFormat();
    }
    // Last frame's skinned vertices go in as an extra stream with the stride of stream 0. They are
    // presented as the normal channel, which is therefore added to both masks, and the normal-only
    // format takes the place of any additional mesh's format in the declaration.
    if (usePreviousFrameStream && previousFrameSkinnedVertexBuffer != nullptr &&
        buffers.AppendStream(previousFrameSkinnedVertexBuffer->GetBuffer(), buffers.streams[0].stride))
    {
        requestedChannels |= ChannelBit(kVertexChannelNormal);
        available |= ChannelBit(kVertexChannelNormal);
        additionalFormat = g_NormalOnlyVertexFormat.GetFormat();
    }
    AddDefaultVertexStreams(GetMainGfxDevice(), buffers, meshData->vertexData.GetVertexCount(), requestedChannels, available);
    buffers.vertexDeclaration = format->GetVertexDeclaration(requestedChannels, additionalFormat);
    return buffers.indexBuffer != nullptr || buffers.streamCount > 0;
}

bool MeshRenderNodeData::GetMeshBuffersAndRange(uint32_t requestedChannels, int subMeshIndex, MeshBuffers& buffers,
                                                DrawBuffersRange& range, bool usePreviousFrameStream) const
{
    range = DrawBuffersRange();
    // Also guards the clamp below, which needs at least one submesh to have a valid upper bound.
    if (meshData == nullptr || meshData->subMeshes.empty())
    {
        buffers = MeshBuffers();
        return false;
    }
    if (!GetMeshBuffers(requestedChannels, buffers, usePreviousFrameStream))
        return false;
    const int last = int(meshData->subMeshes.size()) - 1;
    // Out-of-range indices fall back to the nearest submesh: with three submeshes, 7 draws submesh
    // 2 and -1 draws submesh 0.
    const SubMesh& subMesh = meshData->subMeshes[std::clamp(subMeshIndex, 0, last)];
    range = GetSubMeshDrawRange(subMesh, IsTessellationActive(GetMainGfxDevice()));
    return true;
}
