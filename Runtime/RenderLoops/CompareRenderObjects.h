#pragma once
#include <cstdint>

#include "Runtime/RenderLoops/RenderObjectEntry.h"

class RenderNodeQueue;
struct RenderNode;

// The top 8 bits of a float's bit pattern: a coarse near-to-far bucket.
uint32_t CoarseDistanceBucket(float distance);
// A node's lightmap index and dynamic lightmap index as one 32-bit value.
uint32_t LightmapIndexPair(const RenderNode& node);

// The order one render loop draws its objects in: sorting layer and order, queue, optionally a
// coarse distance bucket, lightmaps, static-batch mesh, material, mesh and sub-mesh, then
// farther before nearer.
struct CompareRenderObjects
{
    const RenderNodeQueue* nodes;
    bool coarseDistance;

    bool operator()(const RenderObjectEntry& a, const RenderObjectEntry& b) const;
};
