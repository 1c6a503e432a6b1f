#include "Runtime/Meshes/MeshRenderNodeDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshVertexFormat.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/SharedMeshRenderingData.h"

namespace
{
constexpr uint32_t kMaxMergedVertices = 65535;
constexpr uint32_t kMaxMergedIndices = 32000;

const MeshRenderNodeData& NodeData(const RenderNodeQueue& queue, int nodeIndex)
{
    return *static_cast<const MeshRenderNodeData*>(queue.GetNode(nodeIndex).customData);
}

const SubMesh& ClampedSubMesh(const SharedMeshData& mesh, int subsetIndex)
{
    return mesh.subMeshes[size_t(std::clamp(subsetIndex, 0, int(mesh.subMeshes.size()) - 1))];
}

bool IsFloat3(const ChannelInfo& channel)
{
    return channel.format == kChannelFormatFloat && channel.dimension >= 3;
}

// A node whose sub-mesh the CPU can move to world space: one stream, float positions, triangles.
bool IsMergeable(const MeshRenderNodeData& data, int subsetIndex)
{
    if (data.meshData == nullptr || data.renderingData == nullptr || data.additionalMeshData != nullptr ||
        data.skinnedVertexBuffer != nullptr || data.meshData->subMeshes.empty())
        return false;
    const VertexData& vertices = data.meshData->vertexData;
    if (vertices.GetStream(0).channelMask != vertices.GetChannelMask() || !IsFloat3(vertices.GetChannel(kVertexChannelPosition)))
        return false;
    const SubMesh& subMesh = ClampedSubMesh(*data.meshData, subsetIndex);
    return subMesh.topology == kPrimitiveTriangles && subMesh.vertexCount > 0 &&
           uint64_t(subMesh.firstVertex) + subMesh.vertexCount <= vertices.GetVertexCount() &&
           uint64_t(subMesh.firstByte) / 2 + subMesh.indexCount <= data.meshData->GetIndexCount();
}

bool SameLayout(const VertexData& a, const VertexData& b)
{
    return a.GetStream(0).stride == b.GetStream(0).stride && std::equal(a.GetChannels(), a.GetChannels() + kVertexChannelCount, b.GetChannels());
}

void TransformFloat3(uint8_t* at, const Matrix4x4f& m, bool direction)
{
    float v[3];
    std::memcpy(v, at, sizeof(v));
    float out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = m.Get(row, 0) * v[0] + m.Get(row, 1) * v[1] + m.Get(row, 2) * v[2] + (direction ? 0.0f : m.Get(row, 3));
    if (direction)
    {
        const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        if (length > 0.0f)
            out[0] /= length, out[1] /= length, out[2] /= length;
    }
    std::memcpy(at, out, sizeof(out));
}

// Copies the node's sub-mesh vertices to world space and its indices rebased on the first vertex.
void AppendWorldVertices(const RenderNode& node, const MeshRenderNodeData& data, int subsetIndex, uint8_t*& vertexOut,
                         uint16_t*& indexOut, uint32_t& baseVertex)
{
    const VertexData& vertices = data.meshData->vertexData;
    const SubMesh& subMesh = ClampedSubMesh(*data.meshData, subsetIndex);
    const uint32_t stride = vertices.GetStream(0).stride;
    std::memcpy(vertexOut, vertices.GetData() + vertices.GetStream(0).offset + size_t(subMesh.firstVertex) * stride,
                size_t(subMesh.vertexCount) * stride);
    const Matrix4x4f& world = node.rendererData.worldMatrix;
    const ChannelInfo& normal = vertices.GetChannel(kVertexChannelNormal);
    const ChannelInfo& tangent = vertices.GetChannel(kVertexChannelTangent);
    const uint8_t positionOffset = vertices.GetChannel(kVertexChannelPosition).offset;
    for (uint32_t v = 0; v < subMesh.vertexCount; ++v)
    {
        uint8_t* vertex = vertexOut + size_t(v) * stride;
        TransformFloat3(vertex + positionOffset, world, false);
        if (IsFloat3(normal))
            TransformFloat3(vertex + normal.offset, world, true);
        if (IsFloat3(tangent))
            TransformFloat3(vertex + tangent.offset, world, true);
    }
    const uint16_t* indices = data.meshData->GetIndices() + subMesh.firstByte / 2;
    for (uint32_t i = 0; i < subMesh.indexCount; ++i)
        indexOut[i] = uint16_t(indices[i] - subMesh.firstVertex + baseVertex);
    vertexOut += size_t(subMesh.vertexCount) * stride;
    indexOut += subMesh.indexCount;
    baseVertex += subMesh.vertexCount;
}

// The end of the run of mergeable nodes starting at first.
uint32_t FindMergeRun(const RenderNodeQueue& queue, const RenderNodeBatch& batch, uint32_t first, uint32_t& vertexCount,
                      uint32_t& indexCount)
{
    vertexCount = indexCount = 0;
    const MeshRenderNodeData& head = NodeData(queue, batch.subsets[first].nodeIndex);
    uint32_t end = first;
    for (; end < batch.count; ++end)
    {
        const RenderNodeSubset& subset = batch.subsets[end];
        const MeshRenderNodeData& data = NodeData(queue, subset.nodeIndex);
        // A mirrored transform turns its triangles over: such nodes keep their own winding.
        const bool mirrored = (queue.GetNode(subset.nodeIndex).rendererData.scaleKind & kTransformOddNegativeScale) != 0;
        if (mirrored || !IsMergeable(data, subset.subsetIndex) || !SameLayout(head.meshData->vertexData, data.meshData->vertexData))
            break;
        const SubMesh& subMesh = ClampedSubMesh(*data.meshData, subset.subsetIndex);
        if (vertexCount + subMesh.vertexCount > kMaxMergedVertices || indexCount + subMesh.indexCount > kMaxMergedIndices)
            break;
        vertexCount += subMesh.vertexCount;
        indexCount += subMesh.indexCount;
    }
    return end;
}

// Draws the run [first, end) as one chunk in world space; false when no chunk could be had.
bool DrawMergedRun(const RenderNodeQueue& queue, const RenderNodeBatch& batch, uint32_t first, uint32_t end, uint32_t vertexCount,
                   uint32_t indexCount, const VertexChannelBinding& pass)
{
    GfxDevice& device = GetMainGfxDevice();
    const MeshRenderNodeData& head = NodeData(queue, batch.subsets[first].nodeIndex);
    const VertexData& layout = head.meshData->vertexData;
    MeshVertexFormat* format = head.renderingData->GetFormat();
    if (format == nullptr)
        return false;
    DynamicVBO& vbo = device.GetDynamicVBO();
    DynamicVBOChunkHandle handle = vbo.NewChunkHandle();
    if (!vbo.BeginChunk(layout.GetStream(0).stride, vertexCount, indexCount, kPrimitiveTriangles, handle))
        return false;
    auto* vertexOut = static_cast<uint8_t*>(handle.vertexData);
    uint16_t* indexOut = handle.indexData;
    uint32_t baseVertex = 0;
    for (uint32_t i = first; i < end; ++i)
    {
        const RenderNodeSubset& subset = batch.subsets[i];
        AppendWorldVertices(queue.GetNode(subset.nodeIndex), NodeData(queue, subset.nodeIndex), subset.subsetIndex, vertexOut, indexOut,
                            baseVertex);
    }
    vbo.EndChunk(handle, vertexCount, indexCount);
    device.SetWorldMatrixAndType(Matrix4x4f::Identity(), 0);
    vbo.DrawChunk(handle, pass.sourceMask, layout.GetChannelMask(), format->GetVertexDeclaration(pass.sourceMask, nullptr), nullptr, 0);
    return true;
}

void DrawOne(const RenderNodeQueue& queue, const RenderNodeSubset& subset, const VertexChannelBinding& pass)
{
    SetDeviceWorldMatrixAndType(queue.GetNode(subset.nodeIndex));
    DrawMeshNode(queue, subset.nodeIndex, pass, subset.subsetIndex);
}
}

void DrawMeshNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex)
{
    const RenderNode& node = queue.GetNode(nodeIndex);
    const auto& data = *static_cast<const MeshRenderNodeData*>(node.customData);
    MeshBuffers buffers;
    DrawBuffersRange range;
    if (!data.GetMeshBuffersAndRange(pass.sourceMask, subsetIndex, buffers, range, false))
        return;
    GfxDevice& device = GetMainGfxDevice();
    if (const ShaderPropertySheet* sheet = node.rendererData.propertySheet)
        device.SetShaderPropertiesCopied(*sheet);
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, static_cast<int32_t>(buffers.streamCount), &range, 1,
                       buffers.vertexDeclaration, pass.sourceMask);
}

void DrawMeshNodesBatched(const RenderNodeQueue& queue, const RenderNodeBatch& batch, const VertexChannelBinding& pass)
{
    if (batch.count == 0)
        return;
    if (const ShaderPropertySheet* sheet = queue.GetNode(batch.subsets[0].nodeIndex).rendererData.propertySheet)
        GetMainGfxDevice().SetShaderPropertiesCopied(*sheet);
    uint32_t i = 0;
    while (i < batch.count)
    {
        uint32_t vertexCount = 0, indexCount = 0;
        const uint32_t end = batch.allowMerge ? FindMergeRun(queue, batch, i, vertexCount, indexCount) : i;
        if (end - i >= 2 && DrawMergedRun(queue, batch, i, end, vertexCount, indexCount, pass))
        {
            i = end;
            continue;
        }
        DrawOne(queue, batch.subsets[i], pass);
        ++i;
    }
}

void CleanupMeshNode(RenderNodeQueue& queue, int nodeIndex)
{
    static_cast<MeshRenderNodeData*>(queue.GetNode(nodeIndex).customData)->Release();
}
