/*
 * Tests boxes, points and spheres against each other. The sphere tests reduce to a distance from
 * the sphere's center to the box, compared with the radius. For a transformed box, the sphere is
 * taken into box space when the scale is uniform; otherwise the box's axes are measured in world
 * space, because a sphere would not stay a sphere in box space.
 */
#include "Runtime/Core/Math/BoundsIntersection.h"

#include <algorithm>
#include <cmath>

namespace
{
// axes are the unit directions to measure along; lengths keep the matrix's original column
// lengths, even when axes are replaced by the duals.
struct SkewAxes
{
    Vector3f axes[3];
    float lengths[3];
    bool skewed;
};

// A column shorter than 1e-5 becomes the zero vector.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length < 1e-5f ? Vector3f() : v / length;
}

// The normalised axes of m and, when they are not orthogonal, the dual axes that measure
// distance perpendicular to the box's faces.
SkewAxes ComputeSkewAxes(const Matrix4x4f& m)
{
    SkewAxes result;
    for (int j = 0; j < 3; ++j)
    {
        const Vector3f column = m.GetAxis(j);
        result.lengths[j] = Magnitude(column);
        result.axes[j] = result.lengths[j] > 0.0f ? column / result.lengths[j] : column;
    }
    float skew = 0.0f;
    for (int j = 0; j < 3; ++j)
        skew = std::max(skew, std::fabs(Dot(result.axes[j], result.axes[(j + 1) % 3])));
    result.skewed = skew > 1e-4f;
    if (result.skewed)
    {
        // The inverse transpose has columns that are each perpendicular to two of the box's axes,
        // which makes them its face normals once normalised.
        Matrix4x4f basis;
        basis.SetBasis(result.axes[0], result.axes[1], result.axes[2]);
        Matrix4x4f dual;
        basis.InvertAffine(dual);
        dual.Transpose();
        for (int j = 0; j < 3; ++j)
            result.axes[j] = NormalizeOrZero(dual.GetAxis(j));
    }
    return result;
}

bool IntersectNonUniformAABBSphere(const AABB& box, const Matrix4x4f& m, const Sphere& sphere)
{
    const Vector3f offset = sphere.m_Center - m.MultiplyPoint3(box.m_Center);
    const float sqrRadius = sphere.m_Radius * sphere.m_Radius;
    if (SqrMagnitude(offset) < sqrRadius)
        return true;

    const SkewAxes frame = ComputeSkewAxes(m);
    float gaps[3];
    for (int j = 0; j < 3; ++j)
    {
        // On a skewed box only column j has a component along face normal j, so its projection is
        // the whole reach. Without skew the reach is extent times column length: extent 1 scaled
        // by 2 reaches 2, leaving a gap of 3 to a sphere center 5 away.
        const float reach = frame.skewed ? box.m_Extent[j] * Dot(m.GetAxis(j), frame.axes[j])
                                         : box.m_Extent[j] * frame.lengths[j];
        gaps[j] = std::max(0.0f, std::fabs(Dot(offset, frame.axes[j])) - std::fabs(reach));
    }
    // Skewed axes are not mutually perpendicular, so their gaps cannot be summed as squares. The
    // largest gap is used instead, a lower bound on the distance.
    if (frame.skewed)
        return std::max(gaps[0], std::max(gaps[1], gaps[2])) < sphere.m_Radius;
    return gaps[0] * gaps[0] + gaps[1] * gaps[1] + gaps[2] * gaps[2] < sqrRadius;
}
}

float SqrDistancePointAABB(const Vector3f& point, const AABB& box)
{
    // With non-negative extents, each axis fills at most one of below and above. For extent (1, 1,
    // 1), an offset of (3, -2, 0) gives 2 above on x and -1 below on y, so the result is 5.
    const Vector3f d = point - box.m_Center;
    Vector3f below, above;
    for (int axis = 0; axis < 3; ++axis)
    {
        below[axis] = d[axis] < -box.m_Extent[axis] ? d[axis] + box.m_Extent[axis] : 0.0f;
        above[axis] = d[axis] > box.m_Extent[axis] ? d[axis] - box.m_Extent[axis] : 0.0f;
    }
    const float belowSqr = (below.x * below.x + below.y * below.y) + below.z * below.z;
    const float aboveSqr = (above.x * above.x + above.y * above.y) + above.z * above.z;
    return belowSqr + aboveSqr;
}

bool IsAABBInsideAABB(const AABB& inner, const AABB& outer)
{
    const Vector3f innerMin = inner.GetMin(), innerMax = inner.GetMax();
    const Vector3f outerMin = outer.GetMin(), outerMax = outer.GetMax();
    for (int axis = 0; axis < 3; ++axis)
    {
        // Shared faces count as inside. The negated test also returns false when a bound is NaN.
        if (!(innerMin[axis] >= outerMin[axis] && innerMax[axis] <= outerMax[axis]))
            return false;
    }
    return true;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // Centers 3 apart with extents 1 and 2 fail here, as 3 < 3 is false, but pass the
        // inclusive version.
        if (!(std::fabs(a.m_Center[axis] - b.m_Center[axis]) < a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    }
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!(std::fabs(a.m_Center[axis] - b.m_Center[axis]) <= a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    }
    return true;
}

bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (a.m_Min[axis] > b.m_Max[axis] || a.m_Max[axis] < b.m_Min[axis])
            return false;
    }
    return true;
}

bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out)
{
    if (!IntersectMinMaxAABB(a, b))
        return false;
    // Ranges 0 to 4 and 3 to 6 give 3 to 4; boxes that only touch give a flat box.
    out.m_Min = Max(a.m_Min, b.m_Min);
    out.m_Max = Min(a.m_Max, b.m_Max);
    return true;
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return SqrDistancePointAABB(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

bool IntersectTransformedAABBSphere(const AABB& box, const Matrix4x4f& worldMatrix, TransformScaleKind scaleKind,
                                    const Sphere& sphere)
{
    if (scaleKind & kNonUniformScaleTransform)
        return IntersectNonUniformAABBSphere(box, worldMatrix, sphere);

    // Only axis 0 is measured, so scaleKind must truly describe the matrix.
    const float s = scaleKind != kNoScaleTransform ? 1.0f / Magnitude(worldMatrix.GetAxis(0)) : 1.0f;
    const Vector3f relative = sphere.m_Center - worldMatrix.GetPosition();
    const Vector3f rotated(Dot(worldMatrix.GetAxis(0), relative), Dot(worldMatrix.GetAxis(1), relative),
                           Dot(worldMatrix.GetAxis(2), relative));
    // The dot products still carry the scale once, so s * s both removes it and converts to local
    // units. At scale 2, a center 6 away along axis 0 gives a dot of 12 and a local 3; a radius of
    // 2 becomes 1.
    const Vector3f localCenter = rotated * (s * s);
    const float localRadius = s * sphere.m_Radius;
    return SqrDistancePointAABB(localCenter, box) < localRadius * localRadius;
}
