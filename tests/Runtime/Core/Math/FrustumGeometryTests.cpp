/*
 * Checks the geometry behind frustums and shadow casting: corner extraction, depth slices,
 * bounding spheres, the spot light pyramid, plane intersection, polygon clipping, screen bounds
 * and the shadow hull. The eight-corner order built by BoxCorners is shared by the slice, sphere
 * and hull tests, whose expectations refer to corners by index. ClipPolygonByPlane's output order
 * also matters to the hull test, which depends on where each clipped face starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/FrustumGeometry.h"
#include "Runtime/Core/Math/PolygonClipping.h"
#include "Runtime/Core/Math/ShadowCasterHull.h"
#include "MathTestSupport.h"

namespace
{
// World corners of an axis-aligned box slice in frustum order.
void BoxCorners(const Vector3f& min, const Vector3f& max, Vector3f corners[8])
{
    // Corners go around the face: 0 (min, min), 1 (max, min), 2 (max, max), 3 (min, max). Corner i
    // + 4 is the same point on the other z face, so 5 and 7 form a diagonal.
    const float xs[4] = {min.x, max.x, max.x, min.x};
    const float ys[4] = {min.y, min.y, max.y, max.y};
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = Vector3f(xs[i], ys[i], min.z);
        corners[i + 4] = Vector3f(xs[i], ys[i], max.z);
    }
}
}

TEST(FrustumPoints, InverseOrthographicGivesABoxAndZeroWGivesOrigin)
{
    Matrix4x4f ortho, clipToView;
    // Near 1 and far 11 come back as z = -1 and z = -11, because the view looks down negative z.
    ortho.SetOrtho(-4, 4, -2, 2, 1, 11);
    ASSERT_TRUE(ortho.InvertFull(clipToView));
    Vector3f corners[8];
    GetFrustumPoints(clipToView, corners);
    ExpectNear(corners[0], Vector3f(-4, -2, -1), 1e-5f);
    ExpectNear(corners[2], Vector3f(4, 2, -1), 1e-5f);
    ExpectNear(corners[6], Vector3f(4, 2, -11), 1e-5f);

    Matrix4x4f degenerate = Matrix4x4f::Identity();
    degenerate.Get(3, 0) = 1.0f; // w = x + 1 is 0 at the corners with x = -1
    degenerate.Get(3, 3) = 1.0f;
    GetFrustumPoints(degenerate, corners);
    EXPECT_EQ(corners[0], Vector3f(0, 0, 0));
    EXPECT_EQ(corners[3], Vector3f(0, 0, 0));
    // Corner 1 is (1, -1, -1) before the divide and w = 1 + 1 = 2, hence the halves. Corners 0 and
    // 3 have w = 0, where dividing would give infinities.
    ExpectNear(corners[1], Vector3f(0.5f, -0.5f, -0.5f), 1e-6f);
}

TEST(FrustumPoints, SlicesAndSpheres)
{
    Vector3f corners[8], slice[8];
    BoxCorners(Vector3f(-1, -1, 0), Vector3f(1, 1, 10), corners);
    GetFrustumSlicePoints(corners, slice, 0.0f, 1.0f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(slice[i], corners[i]);
    // The fractions run from the near to the far face: over z from 0 to 10, 0.2 and 0.5 land at 2
    // and 5.
    GetFrustumSlicePoints(corners, slice, 0.2f, 0.5f);
    ExpectNear(slice[1], Vector3f(1, -1, 2), 1e-6f);
    ExpectNear(slice[6], Vector3f(1, 1, 5), 1e-6f);

    // A thin slice with a far face much larger than the near face: the far diagonal sphere holds all.
    Vector3f thin[8];
    BoxCorners(Vector3f(-0.1f, -0.1f, 0), Vector3f(0.1f, 0.1f, 0.1f), thin);
    // The far half width becomes 10, so the far diagonal sphere has a radius of about 14.14, while
    // the near corners lie less than 0.2 from its center.
    for (int i = 4; i < 8; ++i)
        thin[i] = Vector3f(thin[i].x * 100.0f, thin[i].y * 100.0f, thin[i].z);
    Vector3f center;
    float radius;
    CalculateBoundingSphereFromFrustumPoints(thin, center, radius);
    ExpectNear(center, (thin[5] + thin[7]) * 0.5f, 1e-6f);
    EXPECT_NEAR(radius, Magnitude(thin[5] - center), 1e-6f);

    // A long box: neither diagonal holds the other two points, so the sphere goes through all four.
    CalculateBoundingSphereFromFrustumPoints(corners, center, radius);
    // These four corners are not in one plane, so just one sphere passes through them: center (0,
    // 0, 5) and radius sqrt(27), about 5.196.
    for (int i : {0, 3, 5, 7})
        EXPECT_NEAR(Magnitude(corners[i] - center), radius, 1e-4f);
}

TEST(FrustumPoints, SphereThroughFourPoints)
{
    // Each point is the center (1, 2, 3) moved by 2 along one axis. The first lies off the plane z
    // = 3 that holds the other three; four points in one plane would not determine a sphere.
    const Vector3f points[4] = {Vector3f(1, 2, 3 + 2), Vector3f(1 + 2, 2, 3), Vector3f(1, 2 - 2, 3),
                                Vector3f(1 - 2, 2, 3)};
    Vector3f center;
    float radius;
    CalculateSphereFrom4Points(points, center, radius);
    ExpectNear(center, Vector3f(1, 2, 3), 1e-4f);
    EXPECT_NEAR(radius, 2.0f, 1e-4f);
}

TEST(SpotLightPyramid, ApexAndBase)
{
    Matrix4x4f lightToWorld;
    lightToWorld.SetTranslate(Vector3f(0, 5, 0));
    Vector3f pyramid[5];
    // The half width of the base is 10 / 2 = 5 at distance 10 along +z. Around the light at (0, 5,
    // 0) that puts x from -5 to 5 and y from 0 to 10, with the apex at index 0.
    CalculateSpotLightPyramid(lightToWorld, pyramid, 10.0f, 2.0f);
    EXPECT_EQ(pyramid[0], Vector3f(0, 5, 0));
    EXPECT_EQ(pyramid[1], Vector3f(-5, 0, 10));
    EXPECT_EQ(pyramid[3], Vector3f(5, 10, 10));
}

TEST(SegmentPlane, Cases)
{
    const Plane plane(0, 1, 0, -1); // y = 1
    Vector3f hit;
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(0, 4, 0), plane, hit));
    EXPECT_EQ(hit, Vector3f(0, 1, 0));
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(0, 4, 0), plane, hit)); // t = 0
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(0, 1, 0), plane, hit)); // t = 1
    // The line meets the plane at t = -0.5, before the segment starts. Both ends of the range 0 to
    // 1 count as hits, as the two cases above show.
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 2, 0), Vector3f(0, 4, 0), plane, hit));
    // A segment parallel to the plane has no single crossing, so lying in it is reported as a
    // miss.
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(5, 1, 0), plane, hit)); // in the plane
}

TEST(ClipPolygon, BehindInFrontAndAcross)
{
    const Plane plane(1, 0, 0, 0); // keep x >= 0
    const Vector3f front[3] = {Vector3f(1, 0, 0), Vector3f(2, 0, 0), Vector3f(1, 1, 0)};
    Vector3f out[4], cap[8];
    // The count starts at a wrong value to prove that the call resets it, also when nothing is
    // left.
    uint8_t count = 9, capCount = 0;
    ASSERT_TRUE(ClipPolygonByPlane(3, front, plane, count, out, capCount, cap));
    ASSERT_EQ(count, 3);
    // Each edge contributes its end vertex, so an untouched polygon comes out rotated by one:
    // vertices 1, 2, 0.
    EXPECT_EQ(out[0], front[1]);
    EXPECT_EQ(out[1], front[2]);
    EXPECT_EQ(out[2], front[0]);
    EXPECT_EQ(capCount, 0);

    const Vector3f behind[3] = {Vector3f(-1, 0, 0), Vector3f(-2, 0, 0), Vector3f(-1, 1, 0)};
    EXPECT_FALSE(ClipPolygonByPlane(3, behind, plane, count, out, capCount, cap));
    EXPECT_EQ(count, 0);
    // Fewer than three vertices is no polygon and is refused even though these lie in front.
    EXPECT_FALSE(ClipPolygonByPlane(2, front, plane, count, out, capCount, cap));

    const Vector3f across[4] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
    // Two corners are dropped and two crossings added, so four output slots suffice. Cutting off
    // just one corner of a quad would produce five points.
    ASSERT_TRUE(ClipPolygonByPlane(4, across, plane, count, out, capCount, cap));
    ASSERT_EQ(count, 4);
    EXPECT_EQ(out[0], Vector3f(0, 0, 0));
    EXPECT_EQ(out[1], Vector3f(1, 0, 0));
    EXPECT_EQ(out[2], Vector3f(1, 1, 0));
    EXPECT_EQ(out[3], Vector3f(0, 1, 0));
    ASSERT_EQ(capCount, 2);
    // The cap gets only the points where edges cross the plane, here those at y = 0 and y = 1.
    EXPECT_EQ(cap[0], Vector3f(0, 0, 0));
    EXPECT_EQ(cap[1], Vector3f(0, 1, 0));
}

TEST(ScreenBounds, VolumeCoveringTheScreenIsLimitedToUnitRange)
{
    // Under an identity "projection": a big quad in front of the clip plane z >= 0 and a
    // triangle behind it that must not count.
    const Vector3f polygons[7] = {Vector3f(-5, -5, 1), Vector3f(5, -5, 1), Vector3f(5, 5, 1), Vector3f(-5, 5, 1),
                                  Vector3f(0, 0, -3), Vector3f(1, 0, -3), Vector3f(0, 1, -3)};
    // The polygons lie one after another in a single array; the counts tell where each starts, so
    // the triangle begins at index 4.
    const uint8_t counts[2] = {4, 3};
    MinMaxAABB bounds;
    AddClippedPolygonsToScreenBounds(polygons, counts, 2, Plane(0, 0, 1, 0), Matrix4x4f::Identity(), bounds);
    EXPECT_EQ(bounds.m_Min.x, -1.0f);
    EXPECT_EQ(bounds.m_Max.x, 1.0f);
    EXPECT_EQ(bounds.m_Min.y, -1.0f);
    EXPECT_EQ(bounds.m_Max.y, 1.0f);
    // A minimum z of 1 shows that the triangle was skipped, since it would have pulled the value
    // down to -3. The x and y extents of 5 are cut to the screen's -1 to 1.
    EXPECT_EQ(bounds.m_Min.z, 1.0f);
    EXPECT_EQ(bounds.m_Max.z, 1.0f);
}

TEST(ShadowCasterHull, SliceInsideBoundsProjectsToTopFace)
{
    Vector3f corners[8];
    BoxCorners(Vector3f(-1, -1, -1), Vector3f(1, 1, 1), corners);
    const MinMaxAABB bounds(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    // The starting element shows that hull points are appended and that existing content stays in
    // place.
    dynamic_array<Vector3f> out({Vector3f(9, 9, 9)}, kMemShadow);
    CalculateFocusedShadowHullPoints(corners, Vector3f(0, -1, 0), bounds, out);
    // Six faces of four vertices each give 24 points, and every one is followed by its projection,
    // making 48.
    ASSERT_EQ(out.size(), 1u + 48u);
    EXPECT_EQ(out[0], Vector3f(9, 9, 9));
    for (size_t i = 1; i < out.size(); i += 2)
    {
        EXPECT_EQ(Abs(out[i]), Vector3f(1, 1, 1));
        // Light travels straight down, so going back towards it from each vertex meets the bounds
        // at y = 10, with x and z unchanged.
        EXPECT_EQ(out[i + 1], Vector3f(out[i].x, 10, out[i].z));
    }
    // Six passes over each quad rotate its start by six vertices: face 0 starts at its corner 2.
    EXPECT_EQ(out[1], corners[2]);
}

TEST(ShadowCasterHull, SliceOutsideBoundsAppendsNothingAndCutSliceStaysInside)
{
    Vector3f corners[8];
    // Starts at 20 on each axis, wholly beyond the bounds' 10, so every face is clipped away.
    BoxCorners(Vector3f(20, 20, 20), Vector3f(21, 21, 21), corners);
    const MinMaxAABB bounds(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    dynamic_array<Vector3f> out(kMemShadow);
    CalculateFocusedShadowHullPoints(corners, Vector3f(0, -1, 0), bounds, out);
    EXPECT_TRUE(out.empty());

    // This box crosses the bounds at x = 10. The array is still empty from the call above, so all
    // points checked below come from this slice.
    BoxCorners(Vector3f(5, -1, -1), Vector3f(15, 1, 1), corners);
    CalculateFocusedShadowHullPoints(corners, Normalize(Vector3f(1, -1, 0.5f)), bounds, out);
    ASSERT_FALSE(out.empty());
    for (const Vector3f& p : out)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            // The allowance covers rounding in the clipping and in the projection along the
            // slanted light.
            EXPECT_GE(p[axis], -10.0f - 1e-4f);
            EXPECT_LE(p[axis], 10.0f + 1e-4f);
        }
    }
}
