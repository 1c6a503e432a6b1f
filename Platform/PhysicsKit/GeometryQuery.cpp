#include "Platform/PhysicsKit/GeometryQuery.h"

#include <memory>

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
struct BulletShapeDeleter
{
    void operator()(btCollisionShape* shape) const { DestroyBulletShape(shape); }
};
using OwnedShape = std::unique_ptr<btCollisionShape, BulletShapeDeleter>;
}

bool SweepSphere(float radius, const Vec3& centre, const Vec3& unitDirection, float distance,
                 const Geometry& geometry, const Transform& pose, SweepHit& hit)
{
    if (!geometry.IsValid() || geometry.type == kGeometryTriangleMesh || geometry.type == kGeometryHeightField || !pose.IsValid() || !centre.IsFinite() ||
        !unitDirection.IsFinite() || !(radius > 0.0f) || !(distance >= 0.0f))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "GeometryQuery::sweep: invalid sphere or direction, or a geometry that is not convex");
        return false;
    }
    const OwnedShape target(CreateBulletShape(geometry));
    const btConvexShape& convex = static_cast<const btConvexShape&>(*target);
    const btTransform targetPose = ToBullet(pose);

    // Start inside: the sphere's centre with its radius as margin against the geometry.
    btGjkEpaSolver2::sResults inside;
    const btScalar signedDistance = btGjkEpaSolver2::SignedDistance(ToBullet(centre), radius, &convex, targetPose, inside);
    if (signedDistance < 0.0f)
    {
        hit = SweepHit();
        hit.startsInside = true;
        hit.depth = -signedDistance;
        const btVector3 outward = ToBullet(centre) - inside.witnesses[1];
        hit.normal = FromBullet(outward.fuzzyZero() ? -inside.normal : outward.normalized());
        hit.position = centre;
        return true;
    }

    btSphereShape sphere(radius);
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast cast(&sphere, &convex, &simplex);
    btConvexCast::CastResult result;
    const btTransform from(btQuaternion::getIdentity(), ToBullet(centre));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(centre) + ToBullet(unitDirection) * distance);
    if (!cast.calcTimeOfImpact(from, to, targetPose, targetPose, result) || result.m_fraction > 1.0f)
        return false;
    hit = SweepHit();
    hit.distance = result.m_fraction * distance;
    hit.position = FromBullet(result.m_hitPoint);
    hit.normal = FromBullet(result.m_normal.normalized());
    return true;
}

Bounds3 WorldBounds(const Geometry& geometry, const Transform& pose)
{
    const OwnedShape shape(CreateBulletShape(geometry));
    btVector3 minimum, maximum;
    shape->getAabb(ToBullet(pose), minimum, maximum);
    return {FromBullet(minimum), FromBullet(maximum)};
}
}
}
