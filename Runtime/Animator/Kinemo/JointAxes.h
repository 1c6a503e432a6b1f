#pragma once
#include <cstdint>

#include "Runtime/Animator/Kinemo/Skeleton.h"

// A joint's local rotation as three axis values in its joint frame (the node's Axes): with real
// limits each value is the angle about that axis over the limit on its side, so ±1 is the limit.
// Type 1 is a swing after a twist about x, type 2 a twist after the swing, type 3 Euler angles
// (z·y·x) in radians unscaled; any other type three tangent-of-half-angle components.
namespace kinemo::skeleton
{
math::float3 RotationToAxes(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
void AxesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const math::float3& values, int32_t node);
// Turns q so that its bone axis (the x axis of q · postQ) lies along p's.
void AlignBoneAxis(const Skeleton& skeleton, const math::float4& p, math::float4& q, int32_t node);
}
