#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class RenderNodeQueue;
class Shader;
struct ShaderPassContext;

// Draws every material slot of the nodes (shadows-only renderers included) with the replacement
// shader's sub-shader whose value of the tag equals the one the slot's material (or, failing that,
// its shader) gives it; slots without a match are not drawn. An empty tag name draws every slot
// with the replacement's active sub-shader. Each object is drawn once per pass of its sub-shader,
// ordered by sorting layer, then by the depth pass's key.
void RenderReplacementPassForScene(const RenderNodeQueue& nodes, const Matrix4x4f& worldToCamera, const Shader& replacement,
                                   const char* tagName, ShaderPassContext& context);
// The same pass over the listed material slots only.
void RenderReplacementPassForObjects(const RenderNodeQueue& nodes, const RenderObjectList& objects, const Matrix4x4f& worldToCamera,
                                     const Shader& replacement, const char* tagName, ShaderPassContext& context);
