#pragma once
#include <cstddef>

#include "Runtime/Core/Math/AABB.h"

// A swept sphere: the segment from start to end, thickened by the radius.
struct CapsuleSegment
{
    Vector3f start;
    Vector3f end;
    float radius;
};

// Whether the segment's bounding box (every point within radius of it, boxed per axis) overlaps
// any of the count boxes; touching counts. Scene queries use it to skip the exact sweep of
// segments that reach none of the candidates.
bool SegmentBoundsOverlapAny(const CapsuleSegment& segment, const AABB* boxes, size_t count);
