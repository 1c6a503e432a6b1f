#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/MeshBuffers.h"
#include "Runtime/Objects/ObjectTypes.h"

class Mesh;
class SharedGfxBuffer;
class SharedMeshData;
class SharedMeshRenderingData;

// What a render node keeps of a mesh while the frame renders: counted references to the mesh's
// geometry and GPU buffers (and optionally to a mesh of additional streams and a skinned
// renderer's output buffers), so the mesh may change, re-upload or die meanwhile. A render node
// carves it from its queue's arena; it is plain data between Init and Release.
struct MeshRenderNodeData
{
    SharedMeshData* meshData;
    SharedMeshData* additionalMeshData;
    SharedMeshRenderingData* renderingData;
    SharedMeshRenderingData* additionalRenderingData;
    InstanceID rendererInstanceID;
    SharedGfxBuffer* skinnedVertexBuffer;
    SharedGfxBuffer* previousFrameSkinnedVertexBuffer;

    void Init(Mesh& mesh, Mesh* additionalStreamsMesh, InstanceID rendererID, SharedGfxBuffer* skinnedBuffer,
              SharedGfxBuffer* previousFrameSkinnedBuffer);
    // Drops every reference; the render node's clean-up.
    void Release();

    // The buffers and declaration for a pass reading the requested channels; false (and an empty
    // record) when the mesh has no vertices or was never uploaded.
    bool GetMeshBuffers(uint32_t requestedChannels, MeshBuffers& buffers, bool usePreviousFrameStream) const;
    // The same plus the sub-mesh's draw range (index clamped to the last sub-mesh). Fails when the
    // mesh has no sub-mesh to take a range from.
    bool GetMeshBuffersAndRange(uint32_t requestedChannels, int subMeshIndex, MeshBuffers& buffers, DrawBuffersRange& range,
                                bool usePreviousFrameStream) const;
};
