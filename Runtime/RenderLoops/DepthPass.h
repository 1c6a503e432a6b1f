#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"

class RenderNodeQueue;
struct ShaderPassContext;

// Draws every opaque material slot of the nodes (queue 2500 or less; shadows-only renderers
// included) with its shader's shadow-caster pass into the bound target, nearest first within a
// material. Slots whose shader casts no shadows are left out.
void RenderDepthPassForScene(const RenderNodeQueue& nodes, const Matrix4x4f& worldToCamera, ShaderPassContext& context);
