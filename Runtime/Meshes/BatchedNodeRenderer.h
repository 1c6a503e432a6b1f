#pragma once
#include <cstdint>

class RenderNodeQueue;
class SharedMeshData;
struct RenderNodeSubset;
struct VertexChannelBinding;

// Meshes this small are transformed on the CPU into dynamic batches.
constexpr uint32_t kDynamicBatchMaxVertices = 300;
constexpr uint32_t kDynamicBatchMaxVertexValues = 900;

// Whether a mesh range of `vertexCount` vertices, read with the channels of the mask, may join a
// dynamic batch: small enough, with sub-meshes, and of a layout the batch transform reads.
bool CanDynamicBatchMesh(const SharedMeshData& meshData, uint32_t channelMask, uint32_t vertexCount);

// Draws a run of (node, sub-mesh) items that share one material pass, the fewest calls it can:
// items of one static batch as one draw with a range each, runs of small meshes as one dynamic
// batch, the rest one by one through their node's draw function. The shape of the render
// loops' batch draw function.
void RenderBatchedNodes(const RenderNodeQueue& queue, const RenderNodeSubset* items, int count, const VertexChannelBinding& pass);
// The same; without dynamic batching every non-static item is drawn alone.
void RenderBatchedNodes(const RenderNodeQueue& queue, const RenderNodeSubset* items, int count, const VertexChannelBinding& pass,
                        bool allowDynamicBatching);
