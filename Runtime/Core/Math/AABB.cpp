/*
 * Defines the shared box with center and extent at zero.
 */
#include "Runtime/Core/Math/AABB.h"

const AABB AABB::zero = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
