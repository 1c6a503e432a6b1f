/*
 * Walks a list of draw items and merges neighbours into as few device calls as their data allows.
 * Each step looks at the item at the current position: one with a static batch id starts a run of
 * index ranges over shared buffers, another may start a run whose vertices are transformed into
 * one dynamic batch, and what fits neither is drawn through its node's own function. Each run
 * helper reports how many items it consumed, and the loop moves on by that number. Runs only join
 * adjacent items, so the order of the list decides how much is merged.
 */
#include "Runtime/Meshes/BatchedNodeRenderer.h"

#include <bit>
#include <cstring>

#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/TransformScaleKind.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/MeshBatchItem.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshRenderNodeDraw.h"
#include "Runtime/Meshes/SharedMeshData.h"

namespace
{
// The first item of a static run is taken whatever its size; the limit only decides whether others
// join. After 40000 indices an item of 10000 would make 50000, so it starts the next run.
constexpr uint32_t kMaxStaticBatchIndices = 49152;
constexpr uint32_t kMaxDynamicBatchIndices = 32000;
constexpr uint32_t kMaxDynamicBatchVertexCount = 65536;
// Static-batch draw ranges kept on the stack.
constexpr int kStackDrawRanges = 62;

// One item as a mesh draw: its node's mesh data and the sub-mesh (clamped to the last).
struct MeshItem
{
    const RenderNode* node = nullptr;
    const MeshRenderNodeData* data = nullptr;
    const SubMesh* subMesh = nullptr;
};

// A null subMesh in the result means the item cannot be batched. The cast of customData is valid
// only because the draw function was compared first. With three sub-meshes, subset 5 gives
// sub-mesh 2 and subset -1 gives sub-mesh 0.
MeshItem MeshItemOf(const RenderNodeQueue& queue, const RenderNodeSubset& item)
{
    const RenderNode& node = queue.GetNode(item.nodeIndex);
    if (node.draw != &DrawMeshNode || node.customData == nullptr)
        return MeshItem { &node };
    const auto* data = static_cast<const MeshRenderNodeData*>(node.customData);
    if (data->meshData == nullptr || data->meshData->subMeshes.empty())
        return MeshItem { &node, data };
    const int last = int(data->meshData->subMeshes.size()) - 1;
    const int subMesh = item.subsetIndex < 0 ? 0 : (item.subsetIndex > last ? last : item.subsetIndex);
    return MeshItem { &node, data, &data->meshData->subMeshes[subMesh] };
}

// Index cost charged against the batch limits for joining a strip to the one before it; lists join
// for nothing.
uint32_t StripJoinCost(int32_t topology, bool first)
{
    return topology == kPrimitiveTriangleStrip && !first ? 3 : 0;
}

// The world matrix is set before the call, as the node's function gets only the queue, the index,
// the pass and the subset. A node without a draw function draws nothing.
void DrawAlone(const RenderNodeQueue& queue, const RenderNodeSubset& item, const VertexChannelBinding& pass)
{
    const RenderNode& node = queue.GetNode(item.nodeIndex);
    GetMainGfxDevice().SetWorldMatrixAndType(node.rendererData.worldMatrix, uint32_t(node.rendererData.scaleKind));
    if (node.draw != nullptr)
        node.draw(queue, item.nodeIndex, pass, item.subsetIndex);
}

// The stream array is compared whole and bytewise, entries past streamCount included.
bool SameBuffers(const MeshBuffers& a, const MeshBuffers& b)
{
    return a.indexBuffer == b.indexBuffer && a.streamCount == b.streamCount && a.vertexDeclaration == b.vertexDeclaration &&
           std::memcmp(a.streams, b.streams, sizeof(a.streams)) == 0;
}

// Items of one static batch share the combined mesh's buffers: one draw, one range per item.
int DrawStaticBatchRun(const RenderNodeQueue& queue, const RenderNodeSubset* items, int count, const VertexChannelBinding& pass)
{
    const MeshItem first = MeshItemOf(queue, items[0]);
    MeshBuffers buffers;
    DrawBuffersRange firstRange;
    // An item without usable mesh data or buffers is drawn by itself and still counts as one, so
    // the caller's loop advances.
    if (first.subMesh == nullptr ||
        !first.data->GetMeshBuffersAndRange(pass.sourceMask, items[0].subsetIndex, buffers, firstRange, false))
    {
        DrawAlone(queue, items[0], pass);
        return 1;
    }
    DrawBuffersRange stackRanges[kStackDrawRanges];
    dynamic_array<DrawBuffersRange> heapRanges(kMemTempAlloc);
    int rangeCount = 0;
    auto append = [&](const DrawBuffersRange& range) {
        if (rangeCount < kStackDrawRanges)
            stackRanges[rangeCount] = range;
        else
        {
            // The draw call needs its ranges in one contiguous array. The 63rd range therefore
            // copies the 62 on the stack to the heap first, and from then on only the heap array
            // grows.
            if (heapRanges.empty())
                heapRanges.assign(stackRanges, stackRanges + kStackDrawRanges);
            heapRanges.push_back(range);
        }
        ++rangeCount;
    };
    append(firstRange);
    uint32_t indices = firstRange.indexCount;
    for (int i = 1; i < count; ++i)
    {
        const MeshItem item = MeshItemOf(queue, items[i]);
        MeshBuffers itemBuffers;
        DrawBuffersRange range;
        // The run ends at the first item that differs in batch, topology or buffers, even if later
        // ones would match; that item begins the next run.
        if (item.subMesh == nullptr || item.node->staticBatchMeshID != first.node->staticBatchMeshID ||
            item.subMesh->topology != first.subMesh->topology ||
            !item.data->GetMeshBuffersAndRange(pass.sourceMask, items[i].subsetIndex, itemBuffers, range, false) ||
            !SameBuffers(itemBuffers, buffers))
            break;
        const uint32_t added = range.indexCount + StripJoinCost(range.topology, false);
        if (indices + added > kMaxStaticBatchIndices)
            break;
        indices += added;
        append(range);
    }
    const DrawBuffersRange* ranges = rangeCount <= kStackDrawRanges ? stackRanges : heapRanges.data();
    GfxDevice& device = GetMainGfxDevice();
    // A single matrix, the first item's, applies to all the ranges.
    device.SetWorldMatrixAndType(first.node->rendererData.worldMatrix, uint32_t(first.node->rendererData.scaleKind));
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, int32_t(buffers.streamCount),
                       ranges, rangeCount, buffers.vertexDeclaration, pass.sourceMask);
    return rangeCount;
}

// How a run's vertices are packed: the channels both the pass and the mesh have, in channel
// order in one stream, as the batch transform writes them.
struct BatchLayout
{
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    VertexChannelLayout layout {};
    bool operator==(const BatchLayout& other) const
    {
        // The stride is left out because it is computed from the same mask and formats.
        return channelMask == other.channelMask && std::memcmp(&layout, &other.layout, sizeof(layout)) == 0;
    }
};

BatchLayout DescribeBatchLayout(const VertexData& vertices, uint32_t requested)
{
    BatchLayout result;
    // Position is added even if the pass did not ask for it, since the transform needs it;
    // channels the mesh lacks drop out.
    result.channelMask = (requested | ChannelBit(kVertexChannelPosition)) & vertices.GetChannelMask();
    ChannelFormatTable formats = vertices.GetChannelFormats();
    uint32_t offsets[kVertexChannelCount] = {};
    result.stride = ComputeVertexSize(result.channelMask, formats, offsets);
    // Channels outside the mask keep their zeroed entries, which lets two layouts be compared
    // bytewise.
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        if ((result.channelMask & ChannelBit(channel)) != 0)
            result.layout.channels[channel] = { 0, uint8_t(offsets[channel]), formats[channel].format, formats[channel].dimension };
    return result;
}

// Where the batch transform reads a mesh's vertices from: position, normal and tangent in the
// position's stream; colour and texture sets copied as one contiguous block. False when the
// mesh's layout does not allow that.
bool DescribeBatchSource(const VertexData& vertices, uint32_t channelMask, uint32_t firstVertex, BatchVertexSource& source)
{
    const ChannelInfo& position = vertices.GetChannel(kVertexChannelPosition);
    const StridedPointer positions = vertices.GetChannelDataAndStride(kVertexChannelPosition, firstVertex);
    // False can also come later, with the source partly filled, so its contents count only when
    // the result is true.
    if (positions.data == nullptr)
        return false;
    source = BatchVertexSource {};
    source.positions = positions.data;
    source.positionStride = positions.stride;
    for (int channel : { int(kVertexChannelNormal), int(kVertexChannelTangent) })
    {
        if ((channelMask & ChannelBit(channel)) == 0)
            continue;
        const ChannelInfo& info = vertices.GetChannel(channel);
        // Normals and tangents are reached from the position pointer with the position's stride,
        // so they must share its stream. The offset is signed because they may lie before the
        // position: normal at 0 and position at 12 give -12.
        if (info.stream != position.stream)
            return false;
        (channel == kVertexChannelNormal ? source.normalOffset : source.tangentOffset) = int32_t(info.offset) - int32_t(position.offset);
    }
    // The other channels of the mask must follow each other in one stream.
    int32_t stream = -1;
    uint32_t nextOffset = 0;
    for (int channel = kVertexChannelColor; channel <= kVertexChannelTexCoord3; ++channel)
    {
        if ((channelMask & ChannelBit(channel)) == 0)
            continue;
        const ChannelInfo& info = vertices.GetChannel(channel);
        const uint32_t size = GetChannelFormatSize(info.format) * info.dimension;
        if (stream < 0)
        {
            const StridedPointer first = vertices.GetChannelDataAndStride(channel, firstVertex);
            source.otherChannels = first.data;
            source.otherStride = first.stride;
            stream = info.stream;
        }
        else if (info.stream != stream || info.offset != nextOffset)
            return false;
        nextOffset = info.offset + size;
        source.otherByteCount += size;
    }
    // The block must be a whole number of four-byte words; a mask with no such channels gives 0
    // and passes.
    return source.otherByteCount % 4 == 0;
}

// Whether an item may start or join a dynamic batch.
bool IsDynamicBatchCandidate(const MeshItem& item, const VertexChannelBinding& pass)
{
    if (item.subMesh == nullptr || item.data->skinnedVertexBuffer != nullptr ||
        (item.node->nodeFlags & RenderNode::kNodeFlagBatchable) == 0 || item.subMesh->topology == kPrimitiveLineStrip)
        return false;
    // The comparison is strict and a strip counts one more, so the largest list has 31999 indices
    // and the largest strip 31998.
    const uint32_t stripExtra = item.subMesh->topology == kPrimitiveTriangleStrip ? 1 : 0;
    return item.subMesh->indexCount + stripExtra < kMaxDynamicBatchIndices &&
           CanDynamicBatchMesh(*item.data->meshData, pass.sourceMask, item.subMesh->vertexCount);
}

// Index slots a sub-mesh takes in a batch: strips join and stay even (quads are expanded by the
// device from the count given).
uint32_t BatchIndexSlots(const SubMesh& subMesh, bool first)
{
    // This sizes the batch's index space, while StripJoinCost counts towards the limit, and the
    // two can differ. A later strip of 6 takes 6 + 0 + 2 = 8 slots here but adds 9 there; one of 5
    // takes 5 + 1 + 2 = 8 and adds 8.
    if (subMesh.topology != kPrimitiveTriangleStrip)
        return subMesh.indexCount;
    return subMesh.indexCount + (subMesh.indexCount & 1) + (first ? 0 : 2);
}

// Collects the run of small meshes that starts at items[0]; draws it as one batch when it has
// two or more items. Returns how many items it drew (0: none, the caller draws the first alone).
int DrawDynamicBatchRun(const RenderNodeQueue& queue, const RenderNodeSubset* items, int count, const VertexChannelBinding& pass)
{
    const MeshItem first = MeshItemOf(queue, items[0]);
    if (!IsDynamicBatchCandidate(first, pass))
        return 0;
    const BatchLayout layout = DescribeBatchLayout(first.data->meshData->vertexData, pass.sourceMask);
    uint32_t vertices = 0;
    uint32_t limitIndices = 0;
    uint32_t capacityIndices = 0;
    int runLength = 0;
    // This first pass only measures, because the device wants the vertex and index totals before
    // any mesh is submitted.
    for (; runLength < count; ++runLength)
    {
        const MeshItem item = MeshItemOf(queue, items[runLength]);
        // The first item has passed these tests already, and the layout was taken from it.
        if (runLength > 0 && (!IsDynamicBatchCandidate(item, pass) || item.subMesh->topology != first.subMesh->topology ||
                              !(DescribeBatchLayout(item.data->meshData->vertexData, pass.sourceMask) == layout)))
            break;
        BatchVertexSource source;
        if (!DescribeBatchSource(item.data->meshData->vertexData, layout.channelMask, item.subMesh->firstVertex, source))
            break;
        const uint32_t addedIndices = item.subMesh->indexCount + StripJoinCost(item.subMesh->topology, runLength == 0);
        // The vertex test is strict, so a batch holds at most 65535 vertices, while the index
        // total may reach 32000 exactly.
        if (vertices + item.subMesh->vertexCount >= kMaxDynamicBatchVertexCount ||
            limitIndices + addedIndices > kMaxDynamicBatchIndices)
            break;
        vertices += item.subMesh->vertexCount;
        limitIndices += addedIndices;
        capacityIndices += BatchIndexSlots(*item.subMesh, runLength == 0);
    }
    // Nothing has been sent to the device yet, so giving up here leaves the first item free to be
    // drawn alone.
    if (runLength < 2)
        return 0;

    GfxDevice& device = GetMainGfxDevice();
    const GfxPrimitiveType topology = GfxPrimitiveType(first.subMesh->topology);
    device.BeginDynamicBatch(pass, layout.channelMask, layout.stride, device.GetVertexDeclaration(layout.layout), vertices,
                             capacityIndices, topology);
    // Second pass over the same items. The source description is built again and succeeds as it
    // did when measured, since mask and first vertex are the same.
    for (int i = 0; i < runLength; ++i)
    {
        const MeshItem item = MeshItemOf(queue, items[i]);
        SharedMeshData& meshData = *item.data->meshData;
        MeshBatchItem batchItem;
        DescribeBatchSource(meshData.vertexData, layout.channelMask, item.subMesh->firstVertex, batchItem.vertices);
        batchItem.worldMatrix = item.node->rendererData.worldMatrix;
        batchItem.firstVertex = item.subMesh->firstVertex;
        batchItem.vertexCount = item.subMesh->vertexCount;
        // firstByte is a byte offset and an index takes two bytes: byte 600 is index 300.
        batchItem.indices = meshData.GetIndices() + item.subMesh->firstByte / 2;
        batchItem.indexCount = item.subMesh->indexCount;
        // Only a non-uniform scale bends normals away from their surfaces under the plain matrix,
        // so only then is the inverse transpose requested.
        batchItem.transformFlags =
            (item.node->rendererData.scaleKind & kNonUniformScaleTransform) != 0 ? static_cast<uint32_t>(kBatchNormalsInverseTranspose) : 0u;
        // The device may run the batch later (a recording client): it holds a reference until then.
        meshData.Retain();
        device.DynamicBatchMesh(batchItem);
        device.ReleaseSharedMeshData(&meshData);
    }
    device.EndDynamicBatch(0);
    return runLength;
}
}

bool CanDynamicBatchMesh(const SharedMeshData& meshData, uint32_t channelMask, uint32_t vertexCount)
{
    // Both limits hold at once: three channels allow the full 300 vertices (900 values), five only
    // 180. The mask counts what the pass requests, even channels the mesh lacks.
    return vertexCount <= kDynamicBatchMaxVertices &&
           uint32_t(std::popcount(channelMask)) * vertexCount <= kDynamicBatchMaxVertexValues && !meshData.subMeshes.empty() &&
           meshData.vertexData.IsBatchable();
}

void RenderBatchedNodes(const RenderNodeQueue& queue, const RenderNodeSubset* items, int count, const VertexChannelBinding& pass)
{
    RenderBatchedNodes(queue, items, count, pass, true);
}

void RenderBatchedNodes(const RenderNodeQueue& queue, const RenderNodeSubset* items, int count, const VertexChannelBinding& pass,
                        bool allowDynamicBatching)
{
    if (count <= 0)
        return;
    // Only the first item's sheet is set, once for the whole call, so the caller must group items
    // for which that sheet is right.
    if (const ShaderPropertySheet* sheet = queue.GetNode(items[0].nodeIndex).rendererData.propertySheet)
        GetMainGfxDevice().SetShaderPropertiesShared(*sheet);
    for (int at = 0; at < count;)
    {
        const RenderNode& node = queue.GetNode(items[at].nodeIndex);
        int drawn = 0;
        // A static batch member is never tried as a dynamic one. The static path returns at least
        // 1 and the dynamic path 0 or at least 2, so the loop always advances.
        if (node.staticBatchMeshID != kInstanceIDNone)
            drawn = DrawStaticBatchRun(queue, items + at, count - at, pass);
        else if (allowDynamicBatching)
            drawn = DrawDynamicBatchRun(queue, items + at, count - at, pass);
        if (drawn == 0)
        {
            DrawAlone(queue, items[at], pass);
            drawn = 1;
        }
        at += drawn;
    }
}
