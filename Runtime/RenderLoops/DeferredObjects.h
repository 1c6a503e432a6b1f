#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class Camera;
class RenderLoopContext;
class RenderNodeQueue;
struct RenderNode;

// The sub-shader the entry draws with in a deferred loop: its own, else the shader's active
// one when that has a pass of the light mode; -1 when the object must go forward.
int32_t FindDeferredSubShader(const RenderObjectEntry& entry, int32_t lightMode);
// Indices of the objects in deferred drawing order: sorting layer, queue, coarse distance (when
// sorting by distance), lightmaps, static-batch mesh, material, mesh, then nearer first.
// The camera's opaque sort mode 2 turns the coarse distance bucket off; 0 and 1 keep it.
bool UsesDeferredDistanceSort(const Camera& camera);
dynamic_array<int32_t> SortDeferredObjects(const RenderNodeQueue& nodes, const RenderObjectList& objects, bool distanceSort);
bool IsLightmapped(const RenderNode& node);
// The object lies wholly beyond the shadow distance along the view axis.
bool IsBeyondShadowDistance(const RenderLoopContext& context, const RenderObjectEntry& entry, const RenderNode& node,
                            float shadowDistance);
