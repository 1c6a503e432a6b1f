/*
 * Answers ray and overlap queries for one shape at a time. A ray against a box, sphere or capsule
 * is carried into the shape's frame and solved in closed form, and the local normal is then
 * rotated back to the world; other geometries go to Bullet's ray test. An overlap tries the sphere
 * formulas first and falls back to a distance search that descends into compounds and visits the
 * triangles of concave shapes. The closed-form solvers report a start inside the shape as a
 * negative distance, which RaycastGeometry turns into a hit at distance 0.
 */
#include "Platform/PhysicsKit/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Guards the divisions below: a direction component, a squared direction length or a triangle
// determinant under this counts as zero.
constexpr float kParallel = 1e-12f;

// A ray in a shape's own frame.
struct LocalRay
{
    btVector3 origin;
    btVector3 direction;
};

// The transposed basis undoes the rotation without changing lengths, so a distance found along the
// local ray is also the world distance.
LocalRay ToLocal(const btTransform& pose, const btVector3& origin, const btVector3& direction)
{
    return {pose.invXform(origin), pose.getBasis().transpose() * direction};
}

// A ray that starts inside crosses no surface on entry, so the normal simply faces back along the
// ray.
void Inside(const btVector3& worldDirection, ShapeRayHit& hit)
{
    hit = ShapeRayHit();
    hit.normal = -worldDirection;
}

// Entry distance of a ray starting outside a sphere; false when it misses or the sphere is behind.
bool EnterSphere(const btVector3& origin, const btVector3& direction, const btVector3& centre, float radius, float& t)
{
    const btVector3 offset = origin - centre;
    const float b = offset.dot(direction);
    const float c = offset.length2() - radius * radius;
    // The direction must have unit length, since the quadratic leaves out its squared length. From
    // (-5, 0, 0) along +x at a unit sphere in the origin, b is -5, c is 24, the discriminant is 1
    // and t is 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    t = -b - std::sqrt(discriminant);
    return t >= 0.0f;
}

// Intersects the ray with the three pairs of parallel faces: it is inside the box between the last
// entry and the first exit. With a half extent of 1, an origin at x = -3 and direction +x, that
// axis gives 2 and 4, so t is 2 and the normal is -x. A start inside leaves t negative.
bool RaycastBox(const btVector3& half, const LocalRay& ray, float length, float& t, btVector3& normal)
{
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // A ray parallel to these faces never crosses them: it misses when it starts outside them,
        // and otherwise the axis sets no limit.
        if (std::fabs(d) < kParallel)
        {
            if (std::fabs(o) > half[axis])
                return false;
            continue;
        }
        float near = (-half[axis] - o) / d;
        float far = (half[axis] - o) / d;
        float side = -1.0f;
        // Travelling towards negative values meets the positive face first, so the distances swap
        // and the normal flips.
        if (near > far)
        {
            std::swap(near, far);
            side = 1.0f;
        }
        if (near > enter)
        {
            enter = near;
            normal = btVector3(0, 0, 0);
            normal[axis] = side;
        }
        leave = std::min(leave, far);
    }
    // Rejects a ray that leaves one pair of faces before entering another, a box wholly behind the
    // origin, and an entry beyond the length.
    if (leave < std::max(enter, 0.0f) || enter > length)
        return false;
    t = enter;
    return true;
}

// The capsule lies along the local x axis. Its surface is a cylinder wall and two end spheres, and
// the nearest valid entry among them wins.
bool RaycastCapsule(float radius, float halfHeight, const LocalRay& ray, float length, float& t, btVector3& normal)
{
    const btVector3& o = ray.origin;
    const btVector3& d = ray.direction;
    const btVector3 nearestOnAxis(std::clamp(o.x(), -halfHeight, halfHeight), 0.0f, 0.0f);
    if ((o - nearestOnAxis).length2() <= radius * radius)
    {
        // Any negative value would do: the caller reads only the sign and ignores the normal.
        t = -1.0f;
        return true;
    }
    float best = std::numeric_limits<float>::infinity();
    // Zero when the ray runs along the axis; it can then enter only through an end sphere.
    const float a = d.y() * d.y() + d.z() * d.z();
    if (a > kParallel)
    {
        const float b = o.y() * d.y() + o.z() * d.z();
        const float c = o.y() * o.y() + o.z() * o.z() - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const float entry = (-b - std::sqrt(discriminant)) / a;
            const btVector3 point = o + entry * d;
            // The quadratic describes an endless cylinder, so an entry past either end of the axis
            // segment is dropped and left to the spheres.
            if (entry >= 0.0f && std::fabs(point.x()) <= halfHeight)
            {
                best = entry;
                normal = btVector3(0.0f, point.y(), point.z()) / radius;
            }
        }
    }
    for (float end : {-halfHeight, halfHeight})
    {
        const btVector3 centre(end, 0.0f, 0.0f);
        float entry = 0.0f;
        if (EnterSphere(o, d, centre, radius, entry) && entry < best)
        {
            best = entry;
            normal = (o + entry * d - centre) / radius;
        }
    }
    if (best > length)
        return false;
    t = best;
    return true;
}

// Bullet's own ray test for meshes and height fields: the nearest hit with its triangle.
class NearestRayCallback : public btCollisionWorld::ClosestRayResultCallback
{
public:
    NearestRayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Bullet reports a hit only when it is no farther than the one before, so the last index
        // stored belongs to the nearest hit.
        triangle = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int triangle = -1;
};

// Barycentric coordinates of a point on a cooked triangle, in the mesh's scaled frame.
void TriangleCoordinates(const TriangleMesh& mesh, const Vec3& scale, uint32_t triangle, const btVector3& point, float& u, float& v)
{
    btVector3 corners[3];
    for (int c = 0; c < 3; ++c)
    {
        const Vec3& vertex = mesh.getVertices()[mesh.getTriangles()[3 * triangle + c]];
        corners[c] = btVector3(vertex.x * scale.x, vertex.y * scale.y, vertex.z * scale.z);
    }
    const btVector3 e1 = corners[1] - corners[0];
    const btVector3 e2 = corners[2] - corners[0];
    const btVector3 p = point - corners[0];
    const float d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2);
    const float p1 = p.dot(e1), p2 = p.dot(e2);
    const float denominator = d11 * d22 - d12 * d12;
    // A triangle without area has no unique coordinates; u and v keep the caller's values.
    if (std::fabs(denominator) < kParallel)
        return;
    u = (d22 * p1 - d12 * p2) / denominator;
    v = (d11 * p2 - d12 * p1) / denominator;
}

bool RaycastWithBullet(const Geometry& geometry, const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                       const btVector3& direction, float length, ShapeRayHit& hit)
{
    // The ray ends past the shape's box, so that Bullet never meets an unbounded segment.
    btVector3 minimum, maximum;
    shape.getAabb(pose, minimum, maximum);
    // Distance to the box centre plus half its diagonal, with 1 to spare. At 10 from the centre
    // with a half diagonal of 2, the ray is cut at 13.
    const float reach = (origin - 0.5f * (minimum + maximum)).length() + 0.5f * (maximum - minimum).length() + 1.0f;
    const float clipped = std::min(length, reach);
    const btVector3 to = origin + direction * clipped;
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    object.setWorldTransform(pose);
    const btCollisionObjectWrapper wrapper(nullptr, &shape, &object, pose, -1, -1);
    NearestRayCallback callback(origin, to);
    btCollisionWorld::rayTestSingleInternal(btTransform(btMatrix3x3::getIdentity(), origin), btTransform(btMatrix3x3::getIdentity(), to),
                                            &wrapper, callback);
    if (!callback.hasHit())
        return false;
    hit = ShapeRayHit();
    // The fraction refers to the shortened segment, so it is scaled by clipped and not by length.
    hit.distance = callback.m_closestHitFraction * clipped;
    hit.normal = callback.m_hitNormalWorld.normalized();
    if (geometry.type == kGeometryTriangleMesh && callback.triangle >= 0 &&
        static_cast<uint32_t>(callback.triangle) < geometry.triangleMesh->getNbTriangles())
    {
        hit.faceIndex = static_cast<uint32_t>(callback.triangle);
        TriangleCoordinates(*geometry.triangleMesh, geometry.meshScale, hit.faceIndex, pose.invXform(callback.m_hitPointWorld), hit.u, hit.v);
    }
    return true;
}

// Collects whether any triangle of a concave shape comes within the query's margin.
class TriangleOverlapCallback : public btTriangleCallback
{
public:
    TriangleOverlapCallback(const btConvexShape& query, const btTransform& queryPose, const btTransform& meshPose)
        : m_Query(query), m_QueryPose(queryPose), m_MeshPose(meshPose)
    {
    }

    // Bullet goes on through the remaining triangles after a match, so later calls return at once.
    void processTriangle(btVector3* corners, int, int) override
    {
        if (found)
            return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(0.0f);
        btGjkEpaSolver2::sResults results;
        // Distance measures the shapes without their margins and returns false when these cores
        // already intersect, which therefore counts as an overlap.
        if (!btGjkEpaSolver2::Distance(&m_Query, m_QueryPose, &triangle, m_MeshPose, btVector3(1, 0, 0), results) ||
            results.distance <= m_Query.getMargin())
            found = true;
    }

    bool found = false;

private:
    const btConvexShape& m_Query;
    btTransform m_QueryPose;
    btTransform m_MeshPose;
};

bool ShapesOverlap(const btConvexShape& query, const btTransform& queryPose, const btCollisionShape& target, const btTransform& targetPose)
{
    if (target.isCompound())
    {
        const btCompoundShape& compound = static_cast<const btCompoundShape&>(target);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
        {
            // Child transforms are relative to the compound, and the recursion lets a child be a
            // compound itself.
            if (ShapesOverlap(query, queryPose, *compound.getChildShape(i), targetPose * compound.getChildTransform(i)))
                return true;
        }
        return false;
    }
    if (target.isConvex())
    {
        const btConvexShape& convex = static_cast<const btConvexShape&>(target);
        btGjkEpaSolver2::sResults results;
        return !btGjkEpaSolver2::Distance(&query, queryPose, &convex, targetPose, btVector3(1, 0, 0), results) ||
               results.distance <= query.getMargin() + convex.getMargin();
    }
    if (!target.isConcave())
        return false;
    btVector3 minimum, maximum;
    // Triangles are looked up in the target's own frame, so the query's box is computed there as
    // well.
    query.getAabb(targetPose.inverseTimes(queryPose), minimum, maximum);
    TriangleOverlapCallback callback(query, queryPose, targetPose);
    static_cast<const btConcaveShape&>(target).processAllTriangles(&callback, minimum, maximum);
    return callback.found;
}

// The return value says whether the target type is handled here; the overlap itself goes into
// answer. Touching counts as overlapping.
bool SphereOverlapsPrimitive(const btVector3& centre, float radius, const Geometry& target, const btTransform& targetPose, bool& answer)
{
    const btVector3 local = targetPose.invXform(centre);
    switch (target.type)
    {
    case kGeometrySphere: answer = local.length2() <= (radius + target.radius) * (radius + target.radius); return true;
    case kGeometryBox:
    {
        // Clamping finds the box point nearest the centre. With half extents of 1, a centre at
        // (1.5, 1.5, 0) is nearest to (1, 1, 0), a squared distance of 0.5, so a radius of 0.6
        // (0.36) does not reach the corner.
        const btVector3 nearest(std::clamp(local.x(), -target.halfExtents.x, target.halfExtents.x),
                                std::clamp(local.y(), -target.halfExtents.y, target.halfExtents.y),
                                std::clamp(local.z(), -target.halfExtents.z, target.halfExtents.z));
        answer = (local - nearest).length2() <= radius * radius;
        return true;
    }
    case kGeometryCapsule:
    {
        const btVector3 nearest(std::clamp(local.x(), -target.halfHeight, target.halfHeight), 0.0f, 0.0f);
        const float reach = radius + target.radius;
        answer = (local - nearest).length2() <= reach * reach;
        return true;
    }
    default: return false;
    }
}
}

bool RaycastGeometry(const Geometry& geometry, const btCollisionShape& bulletShape, const btTransform& pose, const btVector3& origin,
                     const btVector3& unitDirection, float length, ShapeRayHit& hit)
{
    const LocalRay ray = ToLocal(pose, origin, unitDirection);
    float t = 0.0f;
    btVector3 localNormal(0, 0, 0);
    bool found = false;
    switch (geometry.type)
    {
    case kGeometryBox: found = RaycastBox(ToBullet(geometry.halfExtents), ray, length, t, localNormal); break;
    case kGeometryCapsule: found = RaycastCapsule(geometry.radius, geometry.halfHeight, ray, length, t, localNormal); break;
    case kGeometrySphere:
        if (ray.origin.length2() <= geometry.radius * geometry.radius)
        {
            t = -1.0f;
            found = true;
        }
        else if (EnterSphere(ray.origin, ray.direction, btVector3(0, 0, 0), geometry.radius, t) && t <= length)
        {
            localNormal = (ray.origin + t * ray.direction) / geometry.radius;
            found = true;
        }
        break;
    // Bullet takes the world-space ray and fills the hit itself, so the steps below are skipped.
    default: return RaycastWithBullet(geometry, bulletShape, pose, origin, unitDirection, length, hit);
    }
    if (!found)
        return false;
    if (t < 0.0f)
    {
        Inside(unitDirection, hit);
        return true;
    }
    hit = ShapeRayHit();
    hit.distance = t;
    hit.normal = pose.getBasis() * localNormal;
    return true;
}

bool GeometriesOverlap(const Geometry& query, const btCollisionShape& queryShape, const btTransform& queryPose, const Geometry& target,
                       const btCollisionShape& targetShape, const btTransform& targetPose)
{
    bool answer = false;
    if (query.type == kGeometrySphere && SphereOverlapsPrimitive(queryPose.getOrigin(), query.radius, target, targetPose, answer))
        return answer;
    // The distance search and the cast below need a convex query shape; any other query answers
    // false.
    if (!queryShape.isConvex())
        return false;
    return ShapesOverlap(static_cast<const btConvexShape&>(queryShape), queryPose, targetShape, targetPose);
}
}
