/*
 * Checks sphere sweeps and world bounds against distances worked out by hand, on a box centred at
 * the origin whose faces lie one unit out.
 */
#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/GeometryQuery.h"

using namespace PhysicsKit;

TEST(PhysicsKitGeometryQuery, SphereSweepHitsAtTheSurfaceOrReportsItsStartInside)
{
    KitTestWorld kit;
    const Geometry box = Geometry::Box(1.0f, 1.0f, 1.0f);
    SweepHit hit;
    // The centre stops one radius short of the face at x = -1, at -1.5, which is 3.5 from its
    // start at -5.
    ASSERT_TRUE(GeometryQuery::SweepSphere(0.5f, Vec3{-5.0f, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}, 10.0f, box, At(0.0f), hit));
    EXPECT_FALSE(hit.startsInside);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2);

    // Two misses: a reach of 3 ends before 3.5, and at y = 3 the sphere passes above 1.5, the
    // highest centre that still touches.
    EXPECT_FALSE(GeometryQuery::SweepSphere(0.5f, Vec3{-5.0f, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}, 3.0f, box, At(0.0f), hit));
    EXPECT_FALSE(GeometryQuery::SweepSphere(0.5f, Vec3{-5.0f, 3.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}, 10.0f, box, At(0.0f), hit));

    ASSERT_TRUE(GeometryQuery::SweepSphere(0.5f, Vec3{0.8f, 0.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}, 1.0f, box, At(0.0f), hit));
    EXPECT_TRUE(hit.startsInside);
    EXPECT_EQ(hit.distance, 0.0f);
    // From x = 0.8 the face at 1 is 0.2 away; with the radius that makes 0.7 to push out, along x
    // although the sweep runs along y.
    EXPECT_NEAR(hit.depth, 0.7f, 1e-2);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-2);
}

TEST(PhysicsKitGeometryQuery, WorldBoundsFollowThePoseAndTheCapsuleLiesAlongX)
{
    KitTestWorld kit;
    const Bounds3 bounds = GeometryQuery::WorldBounds(Geometry::Capsule(0.5f, 1.0f), At(2.0f));
    // Half the length plus the radius is 1.5 along x, so the bounds run from 0.5 to 3.5 about x =
    // 2; y gets the radius alone.
    EXPECT_NEAR(bounds.minimum.x, 0.5f, 1e-3);
    EXPECT_NEAR(bounds.maximum.x, 3.5f, 1e-3);
    EXPECT_NEAR(bounds.maximum.y, 0.5f, 1e-3);
}
