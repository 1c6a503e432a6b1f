#pragma once
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class RenderLoopContext;
class RenderTexture;
struct CullResults;

// What a deferred loop hands back: the texture a later depth pass for the forward objects binds,
// the depth-normals texture when the camera asked for one, and whether the depth texture is a
// copy of the camera's depth.
struct DeferredLoopOutputs
{
    RenderTexture* depthPassTarget = nullptr;
    RenderTexture* depthNormals = nullptr;
    bool depthIsCopy = false;
};

// The light-prepass (deferred lighting) render of the opaque objects: their normals and
// specular into "Deferred NormalsSpec" with the stencil layout of the deferred loops, every light
// into a light buffer, then each object again into the camera target reading it. Objects
// without a prepass sub-shader go into the forward list for the forward loop.
void DoPrePassRenderLoop(RenderLoopContext& context, const RenderObjectList& objects, RenderObjectList& forwardObjects,
                         const CullResults& results, DeferredLoopOutputs& outputs);
