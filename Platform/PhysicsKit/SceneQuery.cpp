#include "Platform/PhysicsKit/SceneQuery.h"

#include <algorithm>
#include <vector>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/SceneWorld.h"
#include "Platform/PhysicsKit/Shape.h"

namespace PhysicsKit
{
namespace
{
const Shape* ShapeOfObject(const btCollisionObject* object, int childIndex)
{
    const CollisionObjectLink& link = *static_cast<const CollisionObjectLink*>(object->getUserPointer());
    if (link.shape != nullptr)
        return link.shape;
    const btCompoundShape* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        return nullptr;
    return static_cast<const Shape*>(compound->getChildShape(childIndex)->getUserPointer());
}

QueryHitType Classify(const Shape* shape, const FilterData& queryData, QueryFilterCallback* filter)
{
    if (shape == nullptr || (shape->getFlags() & kShapeSceneQuery) == 0)
        return kQueryHitNone;
    return filter != nullptr ? filter->preFilter(queryData, *shape, *shape->getActor()) : kQueryHitBlock;
}

struct RayHitRecord
{
    RaycastHit hit;
    QueryHitType type;
};

// Collects every accepted hit along the ray; the nearest block ends the ray for later tests.
class CollectingRayCallback : public btCollisionWorld::RayResultCallback
{
public:
    CollectingRayCallback(const btVector3& from, const btVector3& to, float length, const FilterData& queryData, QueryFilterCallback* filter)
        : m_From(from), m_To(to), m_Length(length), m_QueryData(queryData), m_Filter(filter)
    {
    }

    // Every object is tested; the shapes' query flags and the filter decide afterwards.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Convex children of compounds come with their index in the triangle slot.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Shape* shape = ShapeOfObject(result.m_collisionObject, child);
        const QueryHitType type = Classify(shape, m_QueryData, m_Filter);
        if (type == kQueryHitNone)
            return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.shape = const_cast<Shape*>(shape);
        hit.actor = hit.shape->getActor();
        hit.position = FromBullet(m_From.lerp(m_To, result.m_hitFraction));
        hit.normal = FromBullet(normal.normalized());
        hit.distance = result.m_hitFraction * m_Length;
        records.push_back({hit, type});
        if (type == kQueryHitBlock && result.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    // Hits up to the nearest block, nearest first.
    std::vector<RayHitRecord> Sorted() const
    {
        std::vector<RayHitRecord> sorted;
        const float limit = m_closestHitFraction * m_Length;
        for (const RayHitRecord& record : records)
        {
            if (record.hit.distance <= limit)
                sorted.push_back(record);
        }
        std::sort(sorted.begin(), sorted.end(), [](const RayHitRecord& a, const RayHitRecord& b) { return a.hit.distance < b.hit.distance; });
        return sorted;
    }

    std::vector<RayHitRecord> records;

private:
    btVector3 m_From;
    btVector3 m_To;
    float m_Length;
    FilterData m_QueryData;
    QueryFilterCallback* m_Filter;
};

bool IsValidRay(const Vec3& origin, const Vec3& direction, float distance)
{
    return origin.IsFinite() && direction.IsFinite() && std::isfinite(distance) && distance >= 0.0f &&
           std::fabs(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z - 1.0f) < 1e-3f;
}

std::vector<RayHitRecord> CastRay(const SceneWorld& world, const Vec3& origin, const Vec3& direction, float distance,
                                  const FilterData& queryData, QueryFilterCallback* filter)
{
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * distance;
    CollectingRayCallback callback(from, to, distance, queryData, filter);
    world.world.rayTest(from, to, callback);
    return callback.Sorted();
}

class OverlapCallback : public btCollisionWorld::ContactResultCallback
{
public:
    OverlapCallback(const btCollisionObject& probe, const FilterData& queryData, QueryFilterCallback* filter)
        : m_Probe(probe), m_QueryData(queryData), m_Filter(filter)
    {
    }

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int) override
    {
        if (point.getDistance() > 0.0f)
            return 0.0f;
        // The scene's side; for a compound, the wrapper of the child met.
        const btCollisionObjectWrapper* other = wrapper0->getCollisionObject() == &m_Probe ? wrapper1 : wrapper0;
        const Shape* shape = static_cast<const Shape*>(other->getCollisionShape()->getUserPointer());
        if (std::find(shapes.begin(), shapes.end(), shape) != shapes.end() || Classify(shape, m_QueryData, m_Filter) == kQueryHitNone)
            return 0.0f;
        shapes.push_back(const_cast<Shape*>(shape));
        return 0.0f;
    }

    std::vector<Shape*> shapes;

private:
    const btCollisionObject& m_Probe;
    FilterData m_QueryData;
    QueryFilterCallback* m_Filter;
};
}

bool Scene::raycastSingle(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastHit& hit,
                          const FilterData& queryData, QueryFilterCallback* filter) const
{
    if (!IsValidRay(origin, unitDirection, distance))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Scene::raycast: the ray is not valid.");
        return false;
    }
    for (const RayHitRecord& record : CastRay(*m_World, origin, unitDirection, distance, queryData, filter))
    {
        if (record.type == kQueryHitBlock)
        {
            hit = record.hit;
            return true;
        }
    }
    return false;
}

uint32_t Scene::raycastMultiple(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastHit* hits, uint32_t maxHits,
                                const FilterData& queryData, QueryFilterCallback* filter) const
{
    if (!IsValidRay(origin, unitDirection, distance))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Scene::raycast: the ray is not valid.");
        return 0;
    }
    const std::vector<RayHitRecord> records = CastRay(*m_World, origin, unitDirection, distance, queryData, filter);
    for (uint32_t i = 0; i < records.size() && i < maxHits; ++i)
        hits[i] = records[i].hit;
    return static_cast<uint32_t>(records.size());
}

uint32_t Scene::overlapMultiple(const Geometry& geometry, const Transform& pose, Shape** hits, uint32_t maxHits,
                                const FilterData& queryData, QueryFilterCallback* filter) const
{
    if (!geometry.IsValid() || !pose.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Scene::overlap: geometry or pose is not valid.");
        return 0;
    }
    btCollisionShape* shape = CreateBulletShape(geometry);
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(ToBullet(pose));
    OverlapCallback callback(probe, queryData, filter);
    m_World->world.contactTest(&probe, callback);
    DestroyBulletShape(shape);
    for (uint32_t i = 0; i < callback.shapes.size() && i < maxHits; ++i)
        hits[i] = callback.shapes[i];
    return static_cast<uint32_t>(callback.shapes.size());
}
}
