#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class RenderNodeQueue;
struct ShaderPassContext;

// What orders the depth pass's draws: packed so that one unsigned comparison groups draws by
// sub-shader, secondary mesh, view depth (coarsely), material and mesh.
struct DepthPassKeyFields
{
    int32_t materialSlot;
    uint32_t meshID;
    InstanceID materialID;
    float viewDepth;
    uint32_t secondaryMeshID;
    int32_t subShaderIndex;
};
// Bits 16-19 slot, 20-35 mesh, 36-40 (material >> 1), 41-50 the sign, exponent and top mantissa
// bit of the view depth, 51-58 secondary mesh, 59-63 sub-shader; bits 0-15 zero.
uint64_t DepthPassSortKey(const DepthPassKeyFields& fields);
// The point's depth along the camera's view axis: row 2 of the world-to-camera matrix.
inline float ViewSpaceDepth(const Matrix4x4f& worldToCamera, const Vector3f& point)
{
    return worldToCamera.Get(2, 0) * point.x + worldToCamera.Get(2, 1) * point.y + worldToCamera.Get(2, 2) * point.z +
           worldToCamera.Get(2, 3);
}

// Draws every opaque material slot of the nodes (queue 2500 or less; shadows-only renderers
// included) with its shader's shadow-caster pass into the bound target, in sort-key order. Slots
// whose shader casts no shadows are left out.
void RenderDepthPassForScene(const RenderNodeQueue& nodes, const Matrix4x4f& worldToCamera, ShaderPassContext& context);
// Which queues a list's depth pass draws: the deferred loops' forward objects join the depth copy
// the way the scene pass draws, opaque queues only; transparent objects join the camera's depth
// texture after the deferred loops have drawn the opaque ones.
enum class DepthPassQueues
{
    kOpaqueOnly,
    kAll,
};

// The same pass over the listed material slots, drawing the given queues.
void RenderDepthPassForObjects(const RenderNodeQueue& nodes, const RenderObjectList& objects, const Matrix4x4f& worldToCamera,
                               ShaderPassContext& context, DepthPassQueues queues);
