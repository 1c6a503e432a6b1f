#pragma once
#include <cstdint>

#include "Runtime/RenderLoops/RenderObjectEntry.h"

class RenderLoopContext;
class ShadowMapCache;
struct CameraRenderLoopState;
struct CullResults;

// The view the objects are sorted by: the camera's world-to-camera matrix and position, and
// whether view depth (orthographic sorting) or distance orders them.
void SetupCameraSortData(RenderLoopContext& context);
// Every material slot of every node into the opaque or the transparent list (shadows-only
// renderers draw nothing here).
void BuildRenderObjectLists(RenderLoopContext& context, const CullResults& results);

// One camera's render: the object lists, then by rendering path the loops that draw them, the
// skybox between the opaque and the transparent objects.
void RunCameraRenderLoop(CameraRenderLoopState& state, int32_t renderingPath, const CullResults& results,
                         ShadowMapCache& shadowMaps);
