#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Quaternionf.h"

// Corner i has +extent on x when bit 0 of i is set, on y for bit 1, on z for bit 2.
void GetAABBCorners(const AABB& box, Vector3f corners[8]);
// Corners in frustum-corner order: the four x/y combinations at min z, then at max z.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8]);

// Exact bounds of the box under the affine part of m.
void TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out);
// Bounds of the eight transformed corners.
void TransformAABBSlow(const AABB& in, const Matrix4x4f& m, AABB& out);
void TransformMinMaxAABBSlow(const MinMaxAABB& in, const Matrix4x4f& m, MinMaxAABB& out);
// Rotated, then translated.
void TransformAABBTR(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// Moved by -position, then rotated by the conjugate rotation.
void InverseTransformAABBTR(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out);
