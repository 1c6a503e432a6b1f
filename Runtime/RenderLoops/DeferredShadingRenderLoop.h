#pragma once
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class RenderLoopContext;
struct CullResults;
struct DeferredLoopOutputs;

// Built-in render-texture slots of the four G-buffer targets.
constexpr int kBuiltinSlotGBuffer0 = 10;

// The deferred-shading render of the opaque objects: those with a deferred sub-shader into a
// G-buffer of four targets (stencil as the deferred loops lay it out), then every light over it,
// then the lighting result into the camera target. What cannot be drawn so goes into the forward
// list. Without the deferred-shading material nothing is drawn and the forward list stays empty.
void DoDeferredRenderLoop(RenderLoopContext& context, const RenderObjectList& objects, RenderObjectList& forwardObjects,
                          const CullResults& results, DeferredLoopOutputs& outputs);
