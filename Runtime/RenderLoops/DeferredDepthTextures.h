#pragma once
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class Camera;
struct ActiveLights;
struct RenderSurfaceRef;

class RenderLoopContext;
class RenderTexture;
struct CameraRenderLoopState;
struct DeferredLoopOutputs;
struct DeferredLoopState;
struct ShaderPassContext;

// Built-in render-texture slots of the deferred loops' depth textures.
constexpr int kBuiltinSlotDepthNormals = 4;
constexpr int kBuiltinSlotResolvedDepth = 5;
constexpr int kBuiltinSlotBasePassDepth = 6;

// On OpenGL ES 3 and desktop OpenGL, where the camera's depth surface cannot be sampled, copies
// it into "Deferred Depth" (slot 5), which becomes the depth-pass target; nothing elsewhere.
void CopyDeferredDepth(CameraRenderLoopState& state, int depthFormat, DeferredLoopOutputs& outputs);
// On OpenGL ES 2, which cannot copy the camera's depth, the objects' prepass base passes are drawn
// again into "Deferred BasePassDepth" (slot 6), which becomes the depth-pass target.
void RenderBasePassDepth(const DeferredLoopState& loop, ShaderPassContext& passContext, DeferredLoopOutputs& outputs);
// "_CameraDepthTexture" and "_LastCameraDepthTexture": the copy when there is one, else the
// camera target's own depth.
void SetCameraDepthTextureGlobals(ShaderPassContext& passContext, const RenderTexture* copy, const RenderTexture* cameraTarget);
// Whether the objects a deferred loop hands to the forward loop draw into the camera's depth: the
// device renders depth textures, and the camera asks for depth or the main light is a shadowed
// directional light (whose screen-space mask reads the depth).
bool ForwardObjectsNeedDepth(const Camera& camera, const ActiveLights& lights);
// Draws the forward objects' depth into the surfaces (only the shadow receivers that cast when the
// camera did not ask for depth), then resets the depth bias.
void RenderForwardObjectsDepth(RenderLoopContext& context, const RenderObjectList& forwardObjects, RenderTexture* target,
                               RenderSurfaceRef* color, RenderSurfaceRef* depth, bool cameraWantsDepth, ShaderPassContext& passContext);
// "Camera DepthNormals" (slot 4) from the combine shader, cleared to (0.5, 0.5, 1, 1) first;
// null when the shader is missing.
RenderTexture* RenderDepthNormalsTexture(RenderLoopContext& context, ShaderPassContext& passContext);
