#pragma once
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class RenderLoopContext;
class RenderTexture;
struct ShaderPassContext;

// Objects the deferred loops did not draw (transparent ones, forward fall-backs) still belong in the
// camera's depth and depth-normals textures. Draws the listed objects into the depth texture (when
// not skipped, the device renders to depth textures and the camera asks for depth) and into the
// depth-normals texture (when there is one, the camera asks for it and the depth-normals shader
// exists), then makes the camera's target active again. A depth texture that is the target on its
// own is bound whole; otherwise its colour surface is bound with the camera's current depth.
void RenderIntoCameraDepthTextures(RenderLoopContext& context, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                   const RenderObjectList& objects, bool targetIsTexture, bool skipDepth, ShaderPassContext& passContext);
