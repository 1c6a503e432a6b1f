/*
 * Cuts the six faces of an eight-corner slice with the six planes of a box, one plane after
 * another, and outputs the surviving vertices with their exit points. Two stack buffers swap roles
 * as source and destination after each plane. The points where a plane crosses the polygons join
 * the set as one more polygon, so the planes that follow cut the new surface as well.
 */
#include "Runtime/Core/Math/ShadowCasterHull.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/PolygonClipping.h"

namespace
{
const int kMaxPolygons = 128;
const int kMaxVertices = 256;

// Corner indices in ring order, so neighbours in a row share an edge. Corners 0 to 3 form one end,
// 4 to 7 the other, and corner i is joined to i + 4.
const int kSliceFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};

// A set of convex polygons in fixed storage local to one hull computation.
struct PolygonSet
{
    // Polygons lie back to back without stored offsets; a reader finds the next one by stepping
    // over the current count.
    Vector3f vertices[kMaxVertices];
    uint8_t counts[kMaxPolygons];
    int polygonCount = 0;
    int vertexCount = 0;

    void Clear() { polygonCount = vertexCount = 0; }
    bool HasRoomFor(int vertices) const { return polygonCount < kMaxPolygons && vertexCount + vertices <= kMaxVertices; }
    void Add(const Vector3f* polygon, int count)
    {
        if (!HasRoomFor(count))
            return;
        std::copy(polygon, polygon + count, vertices + vertexCount);
        counts[polygonCount++] = static_cast<uint8_t>(count);
        vertexCount += count;
    }
};

// The normals point into the box, so the part in front of a plane is the inside. With m_Min.y = 2,
// a point at y = 5 scores 5 - 2 = 3 on the first plane.
void BoundsPlanes(const MinMaxAABB& b, Plane planes[6])
{
    planes[0] = Plane(0, 1, 0, -b.m_Min.y);
    planes[1] = Plane(0, -1, 0, b.m_Max.y);
    planes[2] = Plane(1, 0, 0, -b.m_Min.x);
    planes[3] = Plane(-1, 0, 0, b.m_Max.x);
    planes[4] = Plane(0, 0, 1, -b.m_Min.z);
    planes[5] = Plane(0, 0, -1, b.m_Max.z);
}

// Clips every polygon of src into dst; crossing points collect in the cap list.
void ClipSet(const PolygonSet& src, const Plane& plane, PolygonSet& dst, Vector3f* cap, uint8_t& capCount)
{
    dst.Clear();
    const Vector3f* polygon = src.vertices;
    for (int i = 0; i < src.polygonCount; ++i)
    {
        const int count = src.counts[i];
        uint8_t clippedCount = 0;
        // Cutting a convex polygon adds at most one vertex (a quad can become a pentagon). Room is
        // checked first because the clipper writes straight into dst's storage.
        if (dst.HasRoomFor(count + 1) &&
            ClipPolygonByPlane(count, polygon, plane, clippedCount, dst.vertices + dst.vertexCount, capCount, cap))
        {
            // Counting the vertices only on success lets the next polygon overwrite a rejected
            // one.
            dst.counts[dst.polygonCount++] = clippedCount;
            dst.vertexCount += clippedCount;
        }
        polygon += count;
    }
}

// Where the ray v - t * direction (t >= 0) leaves the box, by slabs in the order z, y, x.
bool ExitPointTowardsLight(const Vector3f& v, const Vector3f& direction, const MinMaxAABB& b, Vector3f& exit)
{
    float tMin = 0.0f;
    float tMax = 1e30f;
    for (int axis = 2; axis >= 0; --axis)
    {
        const float d = direction[axis];
        // Along this axis the ray hardly moves, so it either stays within the slab or misses the
        // box; dividing by d would blow up.
        if (d >= -1e-10f && d <= 1e-10f)
        {
            if (v[axis] < b.m_Min[axis] || v[axis] > b.m_Max[axis])
                return false;
            continue;
        }
        // For a box from 0 to 10, v = 4 and d = 2, fromMin is 2 and fromMax is -3. The larger
        // limits tMax, and the exit lies at 4 - 2 * 2 = 0.
        const float fromMin = (v[axis] - b.m_Min[axis]) / d;
        const float fromMax = (b.m_Max[axis] - v[axis]) / -d;
        tMin = std::max(tMin, std::min(fromMin, fromMax));
        tMax = std::min(tMax, std::max(fromMin, fromMax));
        if (tMin > tMax)
            return false;
    }
    exit = v - direction * tMax;
    return true;
}
}

void CalculateFocusedShadowHullPoints(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& bounds,
                                      dynamic_array<Vector3f>& out)
{
    PolygonSet buffers[2];
    PolygonSet* current = &buffers[0];
    PolygonSet* next = &buffers[1];
    for (const int* face : kSliceFaces)
    {
        const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        current->Add(quad, 4);
    }

    Plane planes[6];
    BoundsPlanes(bounds, planes);
    for (int p = 0; p < 6; ++p)
    {
        Vector3f cap[kMaxVertices];
        uint8_t capCount = 0;
        ClipSet(*current, planes[p], *next, cap, capCount);
        // After the last plane nothing remains to cut a cap.
        if (p < 5 && capCount > 0)
            next->Add(cap, capCount);
        std::swap(current, next);
        // Nothing has been appended yet, so out keeps its former contents.
        if (current->polygonCount == 0)
            return;
    }

    // Each vertex yields at most two points. Corners shared by several polygons are output once
    // per polygon.
    out.reserve(out.size() + 2 * current->vertexCount);
    for (int i = 0; i < current->vertexCount; ++i)
    {
        const Vector3f& v = current->vertices[i];
        out.push_back(v);
        Vector3f exit;
        if (ExitPointTowardsLight(v, direction, bounds, exit))
            out.push_back(exit);
    }
}
