#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Sphere.h"
#include "Runtime/Core/Math/TransformScaleKind.h"

// Squared distance from the point to the box, 0 inside.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box);
bool IsAABBInsideAABB(const AABB& inner, const AABB& outer);
// Touching boxes do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Touching boxes intersect.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// Touching boxes intersect.
bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b);
// On intersection writes the common box and returns true; otherwise leaves out untouched.
bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out);
// A sphere whose surface only touches the box does not intersect it.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);
// box is in the local space of worldMatrix, sphere in world space.
bool IntersectTransformedAABBSphere(const AABB& box, const Matrix4x4f& worldMatrix, TransformScaleKind scaleKind,
                                    const Sphere& sphere);
