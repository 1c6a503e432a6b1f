/*
 * Tests boxes and spheres against plane sets by comparing the center's signed distance with the
 * shape's reach along the normal. The plain tests take one plane at a time; the block tests take
 * four from the layout PrepareOptimizedPlanes writes, and need the padded count it returns. A true
 * result is conservative: a box outside near a corner of the volume passes if no single plane has
 * it fully behind.
 */
#include "Runtime/Core/Math/PlaneCulling.h"

#include <cmath>

namespace
{
typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));

Float4 Splat(float v)
{
    return Float4{v, v, v, v};
}

Float4 Load4(const float* p)
{
    Float4 v;
    // The copy puts no alignment requirement on p.
    __builtin_memcpy(&v, p, sizeof(v));
    return v;
}

Float4 Abs4(Float4 v)
{
    // Clearing the sign bit of each lane gives the absolute value.
    return reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) & Int4{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff});
}

bool AnyLane(Int4 mask)
{
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
}

// The signed distance of the center, in the same operation order as the block form.
float CenterDistance(const Plane& p, const Vector3f& c)
{
    return (p.normal.x * c.x + p.normal.y * c.y) + p.normal.z * c.z + p.d;
}

bool IsBoxBehindPlane(const AABB& box, const Plane& p)
{
    // The box's half-size along the normal, which reaches its foremost corner. For normal (1, 0,
    // 0), d 0 and extent 1, a center at x = -1.5 gives -0.5 and is behind, while x = -1 gives 0
    // and is not. Both terms grow with the normal's length, so it need not be unit.
    const float radius = (std::fabs(p.normal.x) * box.m_Extent.x + std::fabs(p.normal.y) * box.m_Extent.y) +
                         std::fabs(p.normal.z) * box.m_Extent.z;
    return CenterDistance(p, box.m_Center) + radius < 0.0f;
}
}

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount)
{
    for (int i = 0; i < planeCount; ++i)
    {
        if (IsBoxBehindPlane(box, planes[i]))
            return false;
    }
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Plane frustum[6])
{
    return IntersectAABBPlanes(box, frustum, 6);
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, uint32_t planeMask)
{
    int plane = 0;
    // Shifting past bit 31 gives 0, and the bit != 0 test ends the loop there; without it a mask
    // with bit 31 set would never finish. Mask 5 tests planes 0 and 2.
    for (uint32_t bit = 1; bit != 0 && bit <= planeMask; bit <<= 1, ++plane)
    {
        if ((planeMask & bit) && IsBoxBehindPlane(box, planes[plane]))
            return false;
    }
    return true;
}

int GetOptimizedPlaneFloatCount(int planeCount)
{
    // Four floats per plane after rounding up: 6 planes pad to 8 and need 32 floats.
    return planeCount < 1 ? 0 : ((planeCount + 3) & ~3) * 4;
}

int PrepareOptimizedPlanes(const Plane* planes, int planeCount, float* blocks)
{
    if (planeCount < 1)
        return 0;
    const int paddedCount = (planeCount + 3) & ~3;
    for (int i = 0; i < paddedCount; ++i)
    {
        // Repeating the last plane cannot change an all-planes test. With 6 planes, lanes 2 and 3
        // of the second block repeat plane 5.
        const Plane& p = planes[i < planeCount ? i : planeCount - 1];
        float* block = blocks + (i / 4) * 16;
        const int lane = i % 4;
        block[lane] = p.normal.x;
        block[4 + lane] = p.normal.y;
        block[8 + lane] = p.normal.z;
        block[12 + lane] = p.d;
    }
    return paddedCount;
}

bool IntersectAABBOptimizedPlanes(const AABB& box, const float* blocks, int paddedCount)
{
    const Float4 cx = Splat(box.m_Center.x), cy = Splat(box.m_Center.y), cz = Splat(box.m_Center.z);
    const Float4 ex = Splat(box.m_Extent.x), ey = Splat(box.m_Extent.y), ez = Splat(box.m_Extent.z);
    for (int i = 0; i < paddedCount; i += 4, blocks += 16)
    {
        const Float4 nx = Load4(blocks), ny = Load4(blocks + 4), nz = Load4(blocks + 8), d = Load4(blocks + 12);
        // Same operation order as CenterDistance, to keep the block and scalar results in step.
        const Float4 distance = (nx * cx + ny * cy) + nz * cz + d;
        const Float4 radius = (Abs4(nx) * ex + Abs4(ny) * ey) + Abs4(nz) * ez;
        if (AnyLane(distance + radius < Splat(0.0f)))
            return false;
    }
    return true;
}

// The radius is compared without scaling by the normal's length, so the planes need unit normals
// here.
bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const float* blocks, int paddedCount)
{
    const Float4 cx = Splat(sphere.m_Center.x), cy = Splat(sphere.m_Center.y), cz = Splat(sphere.m_Center.z);
    const Float4 negativeRadius = Splat(-sphere.m_Radius);
    for (int i = 0; i < paddedCount; i += 4, blocks += 16)
    {
        const Float4 nx = Load4(blocks), ny = Load4(blocks + 4), nz = Load4(blocks + 8), d = Load4(blocks + 12);
        const Float4 distance = (nx * cx + ny * cy) + nz * cz + d;
        if (AnyLane(distance < negativeRadius))
            return false;
    }
    return true;
}

float MinDistanceBehindPlanes(const Vector3f& point, const Plane* planes, int planeCount)
{
    float closestBehind = 0.0f;
    // The flag is needed because the initial 0 is larger than any negative distance. Distances -3,
    // -1 and 2 select -1 and return 1.
    bool found = false;
    for (int i = 0; i < planeCount; ++i)
    {
        const float distance = planes[i].GetDistanceToPoint(point);
        if (distance < 0.0f && (!found || distance > closestBehind))
        {
            closestBehind = distance;
            found = true;
        }
    }
    return std::fabs(closestBehind);
}
