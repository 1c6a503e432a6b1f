/*
 * Sweeps a sphere against one geometry, or measures its world box, using a Bullet shape built for
 * the call and destroyed on return. SweepSphere validates its input and passes the shape to
 * SweepShape, which descends into compounds, tests convex shapes directly and visits the nearby
 * triangles of concave ones. Each of these paths ends in SweepConvex, and KeepBetter chooses among
 * several hits. All positions and directions in the sweep are in world space.
 */
#include "Platform/PhysicsKit/GeometryQuery.h"

#include <memory>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace GeometryQuery
{
namespace
{
// Shapes from CreateBulletShape go back through its counterpart instead of a plain delete.
struct BulletShapeDeleter
{
    void operator()(btCollisionShape* shape) const { DestroyBulletShape(shape); }
};
using OwnedShape = std::unique_ptr<btCollisionShape, BulletShapeDeleter>;
}

namespace
{
// Keeps the better of two hits: one that starts inside wins, then the nearer.
void KeepBetter(const SweepHit& candidate, bool& found, SweepHit& best)
{
    // Among hits that start outside, one at 1.5 replaces one at 2.0, while an equal distance keeps
    // the earlier hit.
    if (!found || (candidate.startsInside && !best.startsInside) ||
        (candidate.startsInside == best.startsInside && candidate.distance < best.distance))
        best = candidate;
    found = true;
}

struct SphereSweep
{
    float radius;
    btVector3 centre;
    btVector3 direction;
    float distance;
};

bool SweepConvex(const SphereSweep& sweep, const btConvexShape& convex, const btTransform& pose, SweepHit& hit)
{
    // Start inside: the sphere's centre with its radius as margin against the geometry.
    btGjkEpaSolver2::sResults inside;
    const btScalar signedDistance = btGjkEpaSolver2::SignedDistance(sweep.centre, sweep.radius, &convex, pose, inside);
    // The radius is already part of the signed distance, so -0.2 means an overlap of 0.2 and
    // becomes a depth of 0.2. The hit's distance stays at its default of zero.
    if (signedDistance < 0.0f)
    {
        hit = SweepHit();
        hit.startsInside = true;
        hit.depth = -signedDistance;
        const btVector3 outward = sweep.centre - inside.witnesses[1];
        // A vector close to zero has no direction to normalise, so the solver's normal, negated,
        // stands in for it.
        hit.normal = FromBullet(outward.fuzzyZero() ? -inside.normal : outward.normalized());
        hit.position = FromBullet(inside.witnesses[1]);
        return true;
    }
    btSphereShape sphere(sweep.radius);
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast cast(&sphere, &convex, &simplex);
    btConvexCast::CastResult result;
    const btTransform from(btQuaternion::getIdentity(), sweep.centre);
    // Both ends have the identity rotation, so the cast is a pure translation of the sphere.
    const btTransform to(btQuaternion::getIdentity(), sweep.centre + sweep.direction * sweep.distance);
    // The target has the same pose at start and end, so only the sphere moves. A fraction above 1
    // would lie beyond the end of the sweep.
    if (!cast.calcTimeOfImpact(from, to, pose, pose, result) || result.m_fraction > 1.0f)
        return false;
    hit = SweepHit();
    // The fraction is a share of the whole path: 0.25 of a sweep of 8 is a hit at 2.
    hit.distance = result.m_fraction * sweep.distance;
    hit.position = FromBullet(result.m_hitPoint);
    hit.normal = FromBullet(result.m_normal.normalized());
    return true;
}

// Sweeps against every triangle of a mesh or height field near the swept volume.
class TriangleSweepCallback : public btTriangleCallback
{
public:
    TriangleSweepCallback(const SphereSweep& sweep, const btTransform& pose) : m_Sweep(sweep), m_Pose(pose) {}

    // Corners arrive in the mesh's own space; the pose given to SweepConvex carries them into the
    // world, where the sweep is expressed.
    void processTriangle(btVector3* corners, int, int) override
    {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // Bullet's default margin would thicken the triangle and make the sphere hit too early.
        triangle.setMargin(0.0f);
        SweepHit candidate;
        if (SweepConvex(m_Sweep, triangle, m_Pose, candidate))
            KeepBetter(candidate, found, best);
    }

    bool found = false;
    SweepHit best;

private:
    // Held by reference, so the callback must not outlive the sweep it was built with.
    const SphereSweep& m_Sweep;
    btTransform m_Pose;
};

bool SweepShape(const SphereSweep& sweep, const btCollisionShape& target, const btTransform& pose, SweepHit& hit)
{
    if (target.isCompound())
    {
        const btCompoundShape& compound = static_cast<const btCompoundShape&>(target);
        bool found = false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
        {
            SweepHit candidate;
            // Child transforms are relative to the compound. With an unrotated compound at (5, 0,
            // 0), a child at (0, 1, 0) is swept at (5, 1, 0).
            if (SweepShape(sweep, *compound.getChildShape(i), pose * compound.getChildTransform(i), candidate))
                KeepBetter(candidate, found, hit);
        }
        return found;
    }
    if (target.isConvex())
        return SweepConvex(sweep, static_cast<const btConvexShape&>(target), pose, hit);
    if (!target.isConcave())
        return false;
    // Triangles are picked by a box in the mesh's space, so the path is taken there first. The
    // pose is rigid, so the radius keeps its length. A local path from (0, 5, 0) to (0, 0, 0) with
    // radius 1 gives a box from (-1, -1, -1) to (1, 6, 1).
    const btVector3 start = pose.invXform(sweep.centre);
    const btVector3 end = pose.invXform(sweep.centre + sweep.direction * sweep.distance);
    const btVector3 reach(sweep.radius, sweep.radius, sweep.radius);
    btVector3 low = start, high = start;
    low.setMin(end);
    high.setMax(end);
    TriangleSweepCallback callback(sweep, pose);
    static_cast<const btConcaveShape&>(target).processAllTriangles(&callback, low - reach, high + reach);
    if (callback.found)
        hit = callback.best;
    return callback.found;
}
}

bool SweepSphere(float radius, const Vec3& centre, const Vec3& unitDirection, float distance,
                 const Geometry& geometry, const Transform& pose, SweepHit& hit)
{
    // The negated comparisons also catch NaN, which a plain "less than zero" test would let
    // through. The direction's length is not checked: with length 2 and distance 4 the sphere
    // would travel 8 while hit distances were still scaled to 4.
    if (!geometry.IsValid() || !pose.IsValid() || !centre.IsFinite() || !unitDirection.IsFinite() || !(radius >= 0.0f) || !(distance >= 0.0f))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "GeometryQuery::sweep: invalid geometry, sphere or direction");
        return false;
    }
    const OwnedShape target(CreateBulletShape(geometry));
    const SphereSweep sweep{radius, ToBullet(centre), ToBullet(unitDirection), distance};
    return SweepShape(sweep, *target, ToBullet(pose), hit);
}

// Unlike SweepSphere this does not check its arguments, so the caller must pass a valid geometry
// and pose.
Bounds3 WorldBounds(const Geometry& geometry, const Transform& pose)
{
    const OwnedShape shape(CreateBulletShape(geometry));
    btVector3 minimum, maximum;
    shape->getAabb(ToBullet(pose), minimum, maximum);
    return {FromBullet(minimum), FromBullet(maximum)};
}
}
}
