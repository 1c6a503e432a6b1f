/*
 * Clips convex polygons against a plane and grows screen bounds from what remains.
 * ClipPolygonByPlane walks the edges, gets each crossing from IntersectSegmentPlane and records it
 * in both the clipped outline and a separate cap list. AddClippedPolygonsToScreenBounds runs this
 * over a packed list of polygons, projects the surviving vertices and clamps the result to the
 * screen.
 */
#include "Runtime/Core/Math/PolygonClipping.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/FrustumGeometry.h"

namespace
{
void Append(Vector3f* vertices, uint8_t& count, const Vector3f& v)
{
    // Vertices past the limit are dropped silently, so output arrays need room for
    // kMaxPolygonVertices.
    if (count < kMaxPolygonVertices)
        vertices[count++] = v;
}
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out)
{
    const Vector3f ab = b - a;
    const float denominator = Dot(ab, plane.normal);
    // Rejects segments nearly parallel to the plane, and NaN through the negation. ab is not
    // normalised, so very short segments are rejected too.
    if (!(std::fabs(denominator) > 1e-6f))
        return false;
    // Solves dot(a + ab * t, normal) + d = 0. Endpoint distances 3 and -1 give -3 / -4 = 0.75.
    const float t = (-Dot(a, plane.normal) - plane.d) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    out = a + ab * t;
    return true;
}

bool ClipPolygonByPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                        Vector3f* outVertices, uint8_t& capCount, Vector3f* capVertices)
{
    // Only outCount is reset. capCount keeps growing across calls, so the caller must initialise
    // it.
    outCount = 0;
    if (vertexCount <= 2)
        return false;
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vector3f& start = vertices[i];
        const Vector3f& end = vertices[(i + 1) % vertexCount];
        const bool startOutside = plane.GetDistanceToPoint(start) < 0.0f;
        const bool endOutside = plane.GetDistanceToPoint(end) < 0.0f;
        // The crossing goes out before the end vertex to preserve the winding. An edge going out
        // adds just the crossing, one coming in adds the crossing and its end. Points on the plane
        // count as inside.
        if (startOutside != endOutside)
        {
            Vector3f crossing;
            if (IntersectSegmentPlane(start, end, plane, crossing))
            {
                Append(outVertices, outCount, crossing);
                Append(capVertices, capCount, crossing);
            }
        }
        if (!endOutside)
            Append(outVertices, outCount, end);
    }
    return outCount != 0;
}

void AddClippedPolygonsToScreenBounds(const Vector3f* vertices, const uint8_t* vertexCounts, int polygonCount,
                                      const Plane& clipPlane, const Matrix4x4f& viewProjection, MinMaxAABB& bounds)
{
    Vector3f clipped[kMaxPolygonVertices + 1];
    Vector3f unusedCap[kMaxPolygonVertices + 1];
    for (int polygon = 0; polygon < polygonCount; ++polygon)
    {
        const int count = vertexCounts[polygon];
        uint8_t clippedCount = 0;
        uint8_t capCount = 0;
        if (ClipPolygonByPlane(count, vertices, clipPlane, clippedCount, clipped, capCount, unusedCap))
        {
            for (int i = 0; i < clippedCount; ++i)
                bounds.Encapsulate(ProjectPointOrOrigin(viewProjection, clipped[i]));
        }
        // Advances by the original count even if the polygon was clipped away, since vertices are
        // packed back to back.
        vertices += count;
    }
    // Clamps x and y only; depth keeps its range. Empty bounds stay empty, as +inf and -inf pass
    // through unchanged.
    bounds.m_Min.x = std::max(bounds.m_Min.x, -1.0f);
    bounds.m_Min.y = std::max(bounds.m_Min.y, -1.0f);
    bounds.m_Max.x = std::min(bounds.m_Max.x, 1.0f);
    bounds.m_Max.y = std::min(bounds.m_Max.y, 1.0f);
}
