#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Sphere.h"

// False as soon as the box lies entirely behind one plane; a box touching a plane from behind is
// not outside.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount);
bool IntersectAABBFrustum(const AABB& box, const Plane frustum[6]);
// Tests only the planes whose bit is set (bit k selects plane k); mask 0 gives true.
bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, uint32_t planeMask);

// Plane blocks: planes regrouped four at a time as 16 floats (four normal x, four y, four z,
// four d), the count padded to a multiple of four by repeating the last plane.
int GetOptimizedPlaneFloatCount(int planeCount);
// Writes the blocks and returns the padded count; a count below 1 writes nothing and returns 0.
int PrepareOptimizedPlanes(const Plane* planes, int planeCount, float* blocks);
// Same result as IntersectAABBPlanes, four planes per step.
bool IntersectAABBOptimizedPlanes(const AABB& box, const float* blocks, int paddedCount);
// False as soon as a plane's signed distance of the center is below -radius.
bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const float* blocks, int paddedCount);

// Among the planes that have the point behind them, the distance to the closest; 0 when none.
float MinDistanceBehindPlanes(const Vector3f& point, const Plane* planes, int planeCount);
