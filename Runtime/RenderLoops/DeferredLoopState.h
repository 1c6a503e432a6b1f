#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/RenderLoops/DeferredLightStencil.h"
#include "Runtime/Camera/Probes/LightProbeContext.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"
#include "Runtime/RenderLoops/SceneLightmaps.h"

class RenderLoopContext;
class RenderTexture;
struct RenderNode;
struct RenderSurfaceRef;
struct ShaderPassContext;

// The camera's clear flags value that clears nothing.
constexpr uint32_t kClearFlagsNothing = 4;

// What the passes of one deferred render share: the opaque objects in drawing order, the
// camera's target as it was bound when the loop began, the layers' stencil bits, the scene's
// probe lighting and lightmaps.
struct DeferredLoopState
{
    DeferredLoopState(RenderLoopContext& context, const RenderObjectList& objects);

    RenderLoopContext* context;
    const RenderObjectList* objects;
    dynamic_array<int32_t> order;
    RenderSurfaceRef* cameraColor;
    RenderSurfaceRef* cameraDepth;
    RenderTexture* cameraTarget;
    LayerStencilBits layers;
    LightProbeContext lightProbes;
    SceneLightmaps lightmaps;
    bool hdr;
    float shadowDistance;
};

// The stencil reference the object's geometry pass writes.
uint32_t ComputeObjectStencilReference(const DeferredLoopState& loop, const RenderObjectEntry& entry, const RenderNode& node);
// Draws, in the loop's order, every pass of the light mode of the objects whose sub-shader has
// one, batching consecutive draws of one state; with writeStencil each object writes its
// reference (the pass context's pass-stencil bit must be clear then). The passes that light
// (geometry-buffer and final prepass) get each object's probe or ambient harmonics and its
// lightmaps.
void DrawObjectPasses(const DeferredLoopState& loop, ShaderPassContext& passContext, int32_t lightMode, bool writeStencil);
// Makes the camera's own target active again.
void BindCameraTarget(const DeferredLoopState& loop);
