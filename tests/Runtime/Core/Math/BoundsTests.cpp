/*
 * Checks box corners, box transforms, overlap tests and plane culling against hand-worked numbers
 * and against each other. Where several functions answer the same question, one result serves as
 * the reference for the others. Much of the care goes into touching cases, since some tests count
 * contact as a hit and others do not. A plane's inner side is where normal · point + d is zero or
 * more.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Core/Math/AABBTransforms.h"
#include "Runtime/Core/Math/BoundsIntersection.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "MathTestSupport.h"

namespace
{
// Rotation about the y axis, built from the sine and cosine of half the angle. A quarter turn
// takes +x to -z.
Quaternionf YawQuaternion(float angle)
{
    return Quaternionf(0, std::sin(angle * 0.5f), 0, std::cos(angle * 0.5f));
}
}

TEST(AABBCorners, BitOrderAndFrustumOrder)
{
    const AABB box(Vector3f(1, 2, 3), Vector3f(1, 1, 1));
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    // The box runs from (0, 1, 2) to (2, 3, 4). Bits 0, 1 and 2 of the index choose the maximum on
    // x, y and z, so corner 6 (binary 110) is (0, 3, 4).
    EXPECT_EQ(corners[0], Vector3f(0, 1, 2));
    EXPECT_EQ(corners[1], Vector3f(2, 1, 2));
    EXPECT_EQ(corners[6], Vector3f(0, 3, 4));
    EXPECT_EQ(corners[7], Vector3f(2, 3, 4));

    // This form walks around the low z face and then the high one. Index 2 is therefore (1, 2, 0),
    // where bit order would give (0, 2, 0), so the two orders can't be swapped.
    GetMinMaxAABBCorners(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 2, 3)), corners);
    const Vector3f expected[8] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 2, 0), Vector3f(0, 2, 0),
                                  Vector3f(0, 0, 3), Vector3f(1, 0, 3), Vector3f(1, 2, 3), Vector3f(0, 2, 3)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << i;
}

TEST(TransformAABB, RotationSwapsExtentsAndNegativeScaleKeepsThemPositive)
{
    const AABB box(Vector3f(1, 0, 0), Vector3f(1, 2, 3));
    Matrix4x4f rotation;
    rotation.SetTRS(Vector3f(0, 0, 0), YawQuaternion(kPi * 0.5f), Vector3f(1, 1, 1));
    AABB out;
    TransformAABB(box, rotation, out);
    // The quarter turn swaps the x and z extents and moves the centre from (1, 0, 0) to (0, 0,
    // -1). The tolerance absorbs rounding in the sine and cosine.
    ExpectNear(out.m_Extent, Vector3f(3, 2, 1), 1e-6f);
    ExpectNear(out.m_Center, Vector3f(0, 0, -1), 1e-6f);

    Matrix4x4f mirror;
    // Scaling x by -2 flips the centre to -2, but the extent uses the absolute value, 2 × 1 = 2. A
    // negative extent would break the overlap tests.
    mirror.SetScale(Vector3f(-2, 1, 1));
    TransformAABB(box, mirror, out);
    EXPECT_EQ(out.m_Extent, Vector3f(2, 2, 3));
    EXPECT_EQ(out.m_Center, Vector3f(-2, 0, 0));
}

TEST(TransformAABB, AgreesWithCornerFormsAndTRForms)
{
    const AABB box(Vector3f(1, -2, 0.5f), Vector3f(0.5f, 1, 2));
    // The components have a squared length of 0.9, so they must be normalized to describe a pure
    // rotation.
    const Quaternionf q = Normalize(Quaternionf(0.3f, 0.1f, -0.4f, 0.8f));
    const Vector3f position(3, 4, 5);
    Matrix4x4f m;
    m.SetTranslateRotate(position, q);

    AABB exact, slow, tr;
    TransformAABB(box, m, exact);
    TransformAABBSlow(box, m, slow);
    TransformAABBTR(box, position, q, tr);
    ExpectNear(slow.m_Center, exact.m_Center, 1e-5f);
    ExpectNear(slow.m_Extent, exact.m_Extent, 1e-5f);
    ExpectNear(tr.m_Center, exact.m_Center, 1e-5f);
    ExpectNear(tr.m_Extent, exact.m_Extent, 1e-5f);

    MinMaxAABB minMax;
    TransformMinMaxAABBSlow(MinMaxAABB(box), m, minMax);
    ExpectNear(minMax.m_Min, exact.GetMin(), 1e-5f);
    ExpectNear(minMax.m_Max, exact.GetMax(), 1e-5f);

    AABB back;
    // Removing the position leaves (0, 0, 2), and undoing the quarter turn takes +z to -x, giving
    // (-2, 0, 0).
    InverseTransformAABBTR(AABB(Vector3f(3, 4, 5) + Vector3f(0, 0, 2), Vector3f(1, 1, 1)), position,
                           YawQuaternion(kPi * 0.5f), back);
    ExpectNear(back.m_Center, Vector3f(-2, 0, 0), 1e-6f);
}

TEST(BoxIntersection, TouchingFaces)
{
    // The boxes share only the plane x = 1. The strict test rejects that contact, while the
    // inclusive and min-max tests accept it and yield a common box of zero thickness.
    const AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const AABB b(Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBAABB(a, b));
    EXPECT_TRUE(IntersectAABBAABBInclusive(a, b));
    EXPECT_TRUE(IntersectMinMaxAABB(MinMaxAABB(a), MinMaxAABB(b)));
    MinMaxAABB common;
    ASSERT_TRUE(IntersectionMinMaxAABB(MinMaxAABB(a), MinMaxAABB(b), common));
    EXPECT_EQ(common.m_Min, Vector3f(1, -1, -1));
    EXPECT_EQ(common.m_Max, Vector3f(1, 1, 1));

    const AABB apart(Vector3f(3, 0, 0), Vector3f(0.5f, 1, 1));
    // A box that starts at x = 2.5 leaves a gap, so the call returns false and the output keeps
    // its old minimum.
    MinMaxAABB untouched(Vector3f(7, 7, 7), Vector3f(8, 8, 8));
    EXPECT_FALSE(IntersectionMinMaxAABB(MinMaxAABB(a), MinMaxAABB(apart), untouched));
    EXPECT_EQ(untouched.m_Min, Vector3f(7, 7, 7));

    // Spanning x from 0 to 1 is flush with the outer face and still inside; moving the centre to
    // 0.6 reaches 1.1 and fails.
    EXPECT_TRUE(IsAABBInsideAABB(AABB(Vector3f(0.5f, 0, 0), Vector3f(0.5f, 1, 1)), a));
    EXPECT_FALSE(IsAABBInsideAABB(AABB(Vector3f(0.6f, 0, 0), Vector3f(0.5f, 1, 1)), a));
}

TEST(BoxIntersection, PointDistanceAndSpheres)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(0.5f, -0.5f, 0.9f), box), 0.0f);
    // The point is 2 beyond the box on x and 2 on z, so 4 + 4 = 8.
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(3, 0, -3), box), 8.0f);
    EXPECT_FALSE(IntersectAABBSphere(box, Sphere(Vector3f(3, 0, 0), 2.0f))); // surface touches
    EXPECT_TRUE(IntersectAABBSphere(box, Sphere(Vector3f(3, 0, 0), 2.001f)));
}

TEST(BoxIntersection, TransformedBoxAgainstSphere)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        Vector3f scale;
        TransformScaleKind kind;
        Vector3f sphereCenter;
        float radius;
        bool expected;
    };
    // Except in the last row, the sphere centre is 1.5 from the scaled box, so radius 1.4 misses
    // and 1.6 hits. For scale 4 the box reaches x = 14 and the centre is at 15.5. The last centre
    // lies inside the box, where even radius 0.1 hits. The kind has to match the scale passed to
    // SetTRS.
    const Case cases[] = {
        {Vector3f(1, 1, 1), kNoScaleTransform, Vector3f(10, 0, 2.5f), 1.4f, false},
        {Vector3f(1, 1, 1), kNoScaleTransform, Vector3f(10, 0, 2.5f), 1.6f, true},
        {Vector3f(2, 2, 2), kUniformScaleTransform, Vector3f(10, 0, 3.5f), 1.4f, false},
        {Vector3f(2, 2, 2), kUniformScaleTransform, Vector3f(10, 0, 3.5f), 1.6f, true},
        {Vector3f(4, 1, 1), kNonUniformScaleTransform, Vector3f(15.5f, 0, 0), 1.4f, false},
        {Vector3f(4, 1, 1), kNonUniformScaleTransform, Vector3f(15.5f, 0, 0), 1.6f, true},
        {Vector3f(4, 1, 1), kNonUniformScaleTransform, Vector3f(10, 0, 0), 0.1f, true},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        m.SetTRS(Vector3f(10, 0, 0), Quaternionf::Identity(), c.scale);
        EXPECT_EQ(IntersectTransformedAABBSphere(box, m, c.kind, Sphere(c.sphereCenter, c.radius)), c.expected)
            << c.sphereCenter.x << " " << c.sphereCenter.z << " r " << c.radius;
    }
}

TEST(BoxIntersection, SkewedTransformUsesFaceNormals)
{
    // A sheared box: the y axis leans over x. The sphere sits just off the slanted face.
    Matrix4x4f m;
    // The sphere centre tells the methods apart. The upright box around this shape ends at x = 2,
    // so it would wrongly be hit at radius 1.0, and measuring along x gives 1.5, which would
    // wrongly miss at 1.1.
    m.SetBasis(Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 0, 1));
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // (2.5, 0, 0) lies 1.5 / sqrt(2) = 1.06 from the slanted face x - y = 1, perpendicular to it.
    EXPECT_FALSE(IntersectTransformedAABBSphere(box, m, kNonUniformScaleTransform, Sphere(Vector3f(2.5f, 0, 0), 1.0f)));
    EXPECT_TRUE(IntersectTransformedAABBSphere(box, m, kNonUniformScaleTransform, Sphere(Vector3f(2.5f, 0, 0), 1.1f)));
}

TEST(PlaneCulling, PlainMaskedAndBlockFormsAgree)
{
    // These planes enclose -5 to 5 on each axis. The last normal has length 2 with d = 10, which
    // is the same plane as z = 5, so the tests must not depend on unit normals.
    const Plane planes[6] = {Plane(1, 0, 0, 5), Plane(-1, 0, 0, 5), Plane(0, 1, 0, 5),
                             Plane(0, -1, 0, 5), Plane(0, 0, 1, 5), Plane(0, 0, -2, 10)};
    // The distance is -6 + 5 = -1 and the box reaches 1 towards the plane. The sum is 0, which
    // still counts as intersecting.
    const AABB touchingFromBehind(Vector3f(-6, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(IntersectAABBFrustum(touchingFromBehind, planes));
    const AABB behindThird(Vector3f(0, -7, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBPlanes(behindThird, planes, 6));
    // Bit i of the mask enables plane i. This box is outside plane 2 only, so it is rejected just
    // when bit 2 (value 4) is set; an empty mask tests nothing and accepts.
    EXPECT_TRUE(IntersectAABBPlanesMasked(behindThird, planes, 0));
    EXPECT_TRUE(IntersectAABBPlanesMasked(behindThird, planes, 1u << 0 | 1u << 1 | 1u << 3));
    EXPECT_FALSE(IntersectAABBPlanesMasked(behindThird, planes, 4));
    // Comparisons with NaN are false, so a box is kept unless it is proven to be behind a plane.
    EXPECT_TRUE(IntersectAABBPlanes(AABB(Vector3f(NAN, 0, 0), Vector3f(1, 1, 1)), planes, 6));

    // Planes are stored in blocks of four: four x, four y, four z, then four d, 16 floats in all.
    // Six planes round up to eight, and the two spare lanes repeat plane 5, so they cannot change
    // a result.
    float blocks[32];
    ASSERT_EQ(GetOptimizedPlaneFloatCount(6), 32);
    ASSERT_EQ(PrepareOptimizedPlanes(planes, 6, blocks), 8);
    EXPECT_EQ(blocks[16 + 2], planes[5].normal.x);
    EXPECT_EQ(blocks[16 + 3], planes[5].normal.x);
    EXPECT_EQ(blocks[16 + 8 + 3], planes[5].normal.z);
    EXPECT_EQ(blocks[16 + 12 + 2], planes[5].d);
    EXPECT_EQ(PrepareOptimizedPlanes(planes, 0, blocks), 0);

    // The fixed seed repeats the same boxes on every run. Centres range to 8, past the planes at
    // 5, so boxes can fall on either side.
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> dist(-8.0f, 8.0f);
    for (int i = 0; i < 2000; ++i)
    {
        // Abs keeps the extents from going negative.
        const AABB box(Vector3f(dist(rng), dist(rng), dist(rng)), Abs(Vector3f(dist(rng), dist(rng), dist(rng))) * 0.2f);
        EXPECT_EQ(IntersectAABBOptimizedPlanes(box, blocks, 8), IntersectAABBPlanes(box, planes, 6));
        EXPECT_EQ(IntersectAABBPlanesMasked(box, planes, 0x3f), IntersectAABBPlanes(box, planes, 6));
    }
}

TEST(PlaneCulling, SpheresAndDistanceBehindPlanes)
{
    const Plane planes[2] = {Plane(1, 0, 0, 0), Plane(0, 1, 0, 0)};
    float blocks[16];
    // Two planes pad to one block of four, which is why 16 floats are enough.
    const int padded = PrepareOptimizedPlanes(planes, 2, blocks);
    // Here -1 + 1 = 0, and touching counts as a hit, unlike in IntersectAABBSphere. At -1.5 the
    // sum is -0.5 and the sphere is out.
    EXPECT_TRUE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(-1, 1, 0), 1.0f), blocks, padded));
    EXPECT_FALSE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(-1.5f, 1, 0), 1.0f), blocks, padded));

    // The point is 5 behind the first plane and 1 behind the second, and the smaller depth wins. A
    // point in front of both planes, or an empty plane list, gives 0.
    EXPECT_EQ(MinDistanceBehindPlanes(Vector3f(-5, -1, 0), planes, 2), 1.0f);
    EXPECT_EQ(MinDistanceBehindPlanes(Vector3f(5, 1, 0), planes, 2), 0.0f);
    EXPECT_EQ(MinDistanceBehindPlanes(Vector3f(-5, -1, 0), planes, 0), 0.0f);
}

TEST(Geometry, TriangleArea)
{
    EXPECT_EQ(TriangleArea(Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 3, 0)), 3.0f);
}
