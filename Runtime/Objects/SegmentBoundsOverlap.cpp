/*
 * Boxes the thickened segment and tests that box against each candidate until one overlaps; no
 * candidates give false.
 */
#include "Runtime/Objects/SegmentBoundsOverlap.h"

#include <cmath>

#include "Runtime/Core/Math/BoundsIntersection.h"

bool SegmentBoundsOverlapAny(const CapsuleSegment& segment, const AABB* boxes, size_t count)
{
    const Vector3f span = segment.end - segment.start;
    // A span of (4, 0, -2) with radius 1 gives half sizes (3, 1, 2); fabs keeps them positive.
    const Vector3f halfSize(std::fabs(span.x) * 0.5f + segment.radius, std::fabs(span.y) * 0.5f + segment.radius,
                            std::fabs(span.z) * 0.5f + segment.radius);
    const AABB bounds((segment.start + segment.end) * 0.5f, halfSize);
    for (size_t i = 0; i < count; ++i)
        if (IntersectAABBAABBInclusive(bounds, boxes[i]))
            return true;
    return false;
}
