/*
 * Turns a prepared mesh node into a device draw and later releases its mesh data. The two
 * single-node entries share one helper and differ only in whether the previous frame's vertex
 * stream is requested. The batch entry hands its whole list of subsets on and draws nothing
 * itself. The helper and the clean-up both rely on customData pointing to an initialised
 * MeshRenderNodeData.
 */
#include "Runtime/Meshes/MeshRenderNodeDraw.h"

#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Meshes/BatchedNodeRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"

namespace
{
void DrawMeshNodeStreams(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex,
                         bool usePreviousFrameStream)
{
    const RenderNode& node = queue.GetNode(nodeIndex);
    const auto& data = *static_cast<const MeshRenderNodeData*>(node.customData);
    MeshBuffers buffers;
    DrawBuffersRange range;
    // The pass's channel mask selects the buffers here and goes to DrawBuffers below, so the
    // declaration and the draw describe the same channels.
    if (!data.GetMeshBuffersAndRange(pass.sourceMask, subsetIndex, buffers, range, usePreviousFrameStream))
        return;
    GfxDevice& device = GetMainGfxDevice();
    if (const ShaderPropertySheet* sheet = node.rendererData.propertySheet)
        device.SetShaderPropertiesCopied(*sheet);
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, static_cast<int32_t>(buffers.streamCount), &range, 1,
                       buffers.vertexDeclaration, pass.sourceMask);
}
}

void DrawMeshNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex)
{
    DrawMeshNodeStreams(queue, nodeIndex, pass, subsetIndex, false);
}

void DrawMeshNodeWithPreviousFrame(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex)
{
    DrawMeshNodeStreams(queue, nodeIndex, pass, subsetIndex, true);
}

void DrawMeshNodesBatched(const RenderNodeQueue& queue, const RenderNodeBatch& batch, const VertexChannelBinding& pass)
{
    RenderBatchedNodes(queue, batch.subsets, static_cast<int>(batch.count), pass, batch.allowMerge);
}

void CleanupMeshNode(RenderNodeQueue& queue, int nodeIndex)
{
    static_cast<MeshRenderNodeData*>(queue.GetNode(nodeIndex).customData)->Release();
}
