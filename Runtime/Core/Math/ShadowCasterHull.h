#pragma once
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3f.h"

// Appends the points that bound the part of a frustum slice inside the scene bounds, each
// followed by the point where its ray towards the light (along -direction) leaves the bounds.
// A slice entirely outside the bounds appends nothing.
void CalculateFocusedShadowHullPoints(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& bounds,
                                      dynamic_array<Vector3f>& out);
