#pragma once
#include "Runtime/Camera/RenderNode.h"

// The draw and clean-up functions of nodes whose custom data is a MeshRenderNodeData.

// Draws one sub-mesh of the node's mesh with the channels the pass binds, handing the node's
// property sheet to the device first; nothing when the mesh cannot provide the buffers.
void DrawMeshNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex);
// Draws the batch's mesh nodes in order with the first node's property sheet. When merging is
// allowed, runs of consecutive small meshes of one vertex layout (all channels in one stream,
// triangles, in all fewer than 65536 vertices and at most 32000 indices) are moved to world space
// on the CPU and drawn as one; the other nodes are drawn one by one.
void DrawMeshNodesBatched(const RenderNodeQueue& queue, const RenderNodeBatch& batch, const VertexChannelBinding& pass);
// Releases the node's mesh data.
void CleanupMeshNode(RenderNodeQueue& queue, int nodeIndex);
