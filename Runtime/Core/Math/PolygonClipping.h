#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Plane.h"

// The most vertices one polygon of a polygon set can have (its count is 8-bit).
const int kMaxPolygonVertices = 255;

// Intersection of the segment ab with the plane; none for a (nearly) parallel segment or when
// the crossing lies outside the segment. The ends themselves count.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out);

// Keeps the part of a convex polygon in front of the plane, starting from the end of the first
// edge. Every crossing point is also appended to the cap list. outVertices must hold
// vertexCount + 1 vertices; output and cap stop growing at kMaxPolygonVertices. Returns false
// (outCount 0) when nothing is left or the polygon has fewer than three vertices.
bool ClipPolygonByPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                        Vector3f* outVertices, uint8_t& capCount, Vector3f* capVertices);

// Grows bounds by the projected vertices of the polygons clipped by the plane, then limits its
// x and y range to [-1, 1]. Call with an empty box; repeated calls accumulate.
void AddClippedPolygonsToScreenBounds(const Vector3f* vertices, const uint8_t* vertexCounts, int polygonCount,
                                      const Plane& clipPlane, const Matrix4x4f& viewProjection, MinMaxAABB& bounds);
