/*
 * Moves boxes between spaces and lists their corners. The fast paths turn center and extent
 * directly through a 3x3 part, while the slow ones transform eight corners and bound the results.
 * Each public transform finishes reading its input into locals before writing the result, so in
 * and out may be the same box.
 */
#include "Runtime/Core/Math/AABBTransforms.h"

#include <cmath>

#include "Runtime/Core/Math/QuaternionMatrix.h"

namespace
{
// The frustum-corner order as (x, y) picks of min (0) or max (1) for each of the four corners of a face.
const int kFrustumOrderXY[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Column c of the matrix starts at m[c * pitch]. Absolute values give the farthest reach on each
// axis: a quarter turn about z makes extent (1, 2, 3) into (2, 1, 3). out must not be in, whose
// components are still read after the first write.
void TransformCenterAndExtent(const AABB& in, const float* m, int pitch, const Vector3f& translation, AABB& out)
{
    for (int r = 0; r < 3; ++r)
    {
        const float m0 = m[r], m1 = m[pitch + r], m2 = m[2 * pitch + r];
        out.m_Center[r] = translation[r] + (m0 * in.m_Center.x + m1 * in.m_Center.y + m2 * in.m_Center.z);
        out.m_Extent[r] =
            std::fabs(m0 * in.m_Extent.x) + std::fabs(m1 * in.m_Extent.y) + std::fabs(m2 * in.m_Extent.z);
    }
}

void TransformedCornerBounds(const Vector3f corners[8], const Matrix4x4f& m, MinMaxAABB& out)
{
    out.Init();
    for (int i = 0; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3(corners[i]));
}
}

void GetAABBCorners(const AABB& box, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            const float sign = (i >> axis) & 1 ? 1.0f : -1.0f;
            corners[i][axis] = box.m_Center[axis] + sign * box.m_Extent[axis];
        }
    }
}

void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8])
{
    const Vector3f* bounds[2] = {&box.m_Min, &box.m_Max};
    for (int face = 0; face < 2; ++face)
    {
        for (int i = 0; i < 4; ++i)
        {
            // Corner 2 is max x, max y, min z here, whereas GetAABBCorners gives -x, +y, -z for
            // index 2.
            corners[face * 4 + i] = Vector3f((*bounds[kFrustumOrderXY[i][0]]).x, (*bounds[kFrustumOrderXY[i][1]]).y,
                                             (*bounds[face]).z);
        }
    }
}

void TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out)
{
    const AABB source = in;
    TransformCenterAndExtent(source, m.m_Data, 4, m.GetPosition(), out);
}

void TransformAABBSlow(const AABB& in, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    GetAABBCorners(in, corners);
    MinMaxAABB bounds;
    TransformedCornerBounds(corners, m, bounds);
    out.m_Center = (bounds.m_Max + bounds.m_Min) * 0.5f;
    out.m_Extent = (bounds.m_Max - bounds.m_Min) * 0.5f;
}

void TransformMinMaxAABBSlow(const MinMaxAABB& in, const Matrix4x4f& m, MinMaxAABB& out)
{
    Vector3f corners[8];
    GetMinMaxAABBCorners(in, corners);
    TransformedCornerBounds(corners, m, out);
}

void TransformAABBTR(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f m;
    QuaternionToMatrix(rotation, m);
    const AABB source = in;
    TransformCenterAndExtent(source, m.m_Data, 3, position, out);
}

void InverseTransformAABBTR(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f m;
    // The conjugate undoes the rotation only for a unit quaternion.
    QuaternionToMatrix(Conjugate(rotation), m);
    const AABB moved(in.m_Center - position, in.m_Extent);
    TransformCenterAndExtent(moved, m.m_Data, 3, Vector3f(), out);
}
