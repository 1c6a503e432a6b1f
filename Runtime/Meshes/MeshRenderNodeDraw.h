#pragma once
#include "Runtime/RenderNodes/RenderNode.h"

// The draw and clean-up functions of nodes whose custom data is a MeshRenderNodeData.

// Draws one sub-mesh of the node's mesh with the channels the pass binds, handing the node's
// property sheet to the device first; nothing when the mesh cannot provide the buffers.
void DrawMeshNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex);
// The same with a skinned renderer's previous-frame vertices bound as an extra stream (motion vectors).
void DrawMeshNodeWithPreviousFrame(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex);
// Draws the batch's mesh nodes in order through the device's batch drawing (RenderBatchedNodes):
// static-batch runs as one draw, and, when merging is allowed, runs of small meshes as one
// dynamic batch; the other nodes one by one.
void DrawMeshNodesBatched(const RenderNodeQueue& queue, const RenderNodeBatch& batch, const VertexChannelBinding& pass);
// Releases the node's mesh data.
void CleanupMeshNode(RenderNodeQueue& queue, int nodeIndex);
