#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Skeleton.h"

// A joint's local rotation as three axis values in its joint frame (the node's Axes): with real
// limits each value is the angle about that axis over the limit on its side, so ±1 is the limit.
// Type 1 is a swing after a twist about x, type 2 a twist after the swing, type 3 Euler angles
// (z·y·x) in radians unscaled; any other type three tangent-of-half-angle components.
namespace kinemo::skeleton
{
// (x, y, z) / w of a rotation, the tangents of its half angles; |w| below 1e-9 divides by 1e-9.
math::float3 TangentVector(const math::float4& q);
// The node's joint frame; null for a node outside the skeleton or without one.
const Axes* FindNodeAxes(const Skeleton& skeleton, int32_t node);
// The frame's postQ, the identity for a node without a frame: a rotation times it points the bone
// axis along x.
math::float4 NodePostQ(const Skeleton& skeleton, int32_t node);

math::float3 RotationToAxes(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
void AxesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const math::float3& values, int32_t node);
// The same for `count` nodes at once (values[i] belongs to nodes[i]), four at a time where the
// nodes have joint frames; the results are those of the one-node forms.
void RotationsToAxes(const Skeleton& skeleton, const SkeletonPose& pose, const int32_t* nodes, uint32_t count, math::float3* values);
void AxesToRotations(const Skeleton& skeleton, SkeletonPose& pose, const math::float3* values, const int32_t* nodes, uint32_t count);
// Turns q so that its bone axis (the x axis of q · postQ, of q alone without a joint frame) lies
// along p's.
void AlignBoneAxis(const Skeleton& skeleton, const math::float4& p, math::float4& q, int32_t node);
}
