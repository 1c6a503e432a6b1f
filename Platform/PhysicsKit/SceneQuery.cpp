/*
 * Answers raycasts and overlaps in stages. Bullet's broadphase trees first give the objects whose
 * boxes are met; the kit shapes of those objects then pass the flags and the filter, and only
 * after that the geometry test. Hits are gathered in a list that is not sorted by distance, and
 * Deliver picks out the nearest block and the touches that count. raycastSingle and
 * overlapMultiple are built on raycast and overlap with callbacks suited to them. The queries are
 * const, yet they place pending actors in the world before they search it.
 */
#include "Platform/PhysicsKit/SceneQuery.h"

#include <algorithm>
#include <vector>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/SceneWorld.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Platform/PhysicsKit/ShapeQueries.h"

namespace PhysicsKit
{
namespace
{
// Every object whose broadphase box a ray or a volume meets, in tree order.
struct CandidateObjects : btDbvt::ICollide
{
    void Process(const btDbvtNode* leaf) override
    {
        const btBroadphaseProxy* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    std::vector<const btCollisionObject*> objects;
};

// The kit shapes of one object: its own shape, or every child of an actor's compound.
template<class Visit>
void ForEachShape(const btCollisionObject& object, Visit visit)
{
    // The user pointer of an object in the broadphase must be a CollisionObjectLink. A link
    // without a shape means that the collision shape is a compound, which the cast below relies
    // on.
    const CollisionObjectLink& link = *static_cast<const CollisionObjectLink*>(object.getUserPointer());
    if (link.shape != nullptr)
    {
        visit(*link.shape);
        return;
    }
    const btCompoundShape& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
    {
        if (const Shape* shape = static_cast<const Shape*>(compound.getChildShape(i)->getUserPointer()))
            visit(*shape);
    }
}

// The pre-filter's verdict for a shape, or none for shapes the query does not look at.
QueryHitType Classify(const Shape& shape, const QueryFilterData& filterData, QueryFilterCallback* filter)
{
    if ((shape.getFlags() & kShapeSceneQuery) == 0)
        return kQueryHitNone;
    // The kind is matched as a bit: a static shape (1) against flags of 2 gives 0 and is ignored
    // before the filter is asked.
    const uint32_t kind = shape.getActor()->isDynamic() ? kQueryDynamic : kQueryStatic;
    if ((filterData.flags & kind) == 0)
        return kQueryHitNone;
    if ((filterData.flags & kQueryPreFilter) != 0 && filter != nullptr)
        return filter->preFilter(filterData.data, shape, *shape.getActor());
    return kQueryHitBlock;
}

template<class Hit>
struct HitRecord
{
    Hit hit;
    QueryHitType type;
};

float DistanceOf(const RaycastHit& hit) { return hit.distance; }
// Overlaps have no distance. Equal zeros make Deliver keep the first block and drop no touch, as
// neither 0 < 0 nor 0 > 0 holds.
float DistanceOf(const OverlapHit&) { return 0.0f; }

// Hands the hits to the callback: the nearest block, then the touches in front of it in batches.
template<class Hit>
bool Deliver(const std::vector<HitRecord<Hit>>& records, HitCallback<Hit>& callback)
{
    callback.hasBlock = false;
    callback.nbTouches = 0;
    // The block is needed first, since the records are not sorted. With blocks at 5 and 3 and
    // touches at 2, 3 and 4, the block at 3 wins, the touches at 2 and 3 are passed on and the one
    // at 4 is dropped.
    for (const HitRecord<Hit>& record : records)
    {
        if (record.type == kQueryHitBlock && (!callback.hasBlock || DistanceOf(record.hit) < DistanceOf(callback.block)))
        {
            callback.block = record.hit;
            callback.hasBlock = true;
        }
    }
    bool anyTouch = false;
    uint32_t pending = 0;
    bool goOn = true;
    for (const HitRecord<Hit>& record : records)
    {
        // A buffer size of 0 means that touches are not wanted; the test also keeps the write
        // below out of an empty buffer.
        if (record.type != kQueryHitTouch || callback.maxNbTouches == 0 || !goOn)
            continue;
        if (callback.hasBlock && DistanceOf(record.hit) > DistanceOf(callback.block))
            continue;
        anyTouch = true;
        callback.touches[pending++] = record.hit;
        if (pending == callback.maxNbTouches)
        {
            // After a false answer nbTouches keeps this count, because the final batch below is
            // skipped; that is how HitBuffer holds on to its first batch. With room for 2 and 5
            // touches, a callback that goes on gets 2, 2 and 1.
            callback.nbTouches = pending;
            goOn = callback.processTouches(callback.touches, pending);
            pending = 0;
        }
    }
    if (goOn)
    {
        callback.nbTouches = pending;
        if (pending > 0)
            callback.processTouches(callback.touches, pending);
    }
    callback.finalizeQuery();
    return callback.hasBlock || anyTouch;
}

bool IsValidRay(const Vec3& origin, const Vec3& direction, float distance)
{
    // The tolerance is on the squared length: 1.0004 squares to about 1.0008 and passes, 1.001 to
    // about 1.002 and does not. An infinite distance is refused.
    return origin.IsFinite() && direction.IsFinite() && std::isfinite(distance) && distance >= 0.0f &&
           std::fabs(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z - 1.0f) < 1e-3f;
}

// Broadphase rays stop here: Bullet squares the ray's length, which must stay finite.
constexpr float kLongestBroadphaseRay = 1e18f;

void CollectOnRay(SceneWorld& world, const btVector3& from, const btVector3& to, CandidateObjects& candidates)
{
    world.PlacePendingActors();
    for (const btDbvt& tree : world.broadphase.m_sets)
        btDbvt::rayTest(tree.m_root, from, to, candidates);
}

void CollectInBox(SceneWorld& world, const btVector3& minimum, const btVector3& maximum, CandidateObjects& candidates)
{
    world.PlacePendingActors();
    const btDbvtVolume volume = btDbvtVolume::FromMM(minimum, maximum);
    for (const btDbvt& tree : world.broadphase.m_sets)
        tree.collideTV(tree.m_root, volume, candidates);
}
}

bool Scene::raycast(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastCallback& hits, uint32_t /*hitFlags*/,
                    const QueryFilterData& filterData, QueryFilterCallback* filter) const
{
    if (!IsValidRay(origin, unitDirection, distance))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Scene::raycast: the ray is not valid.");
        return false;
    }
    const btVector3 from = ToBullet(origin);
    const btVector3 direction = ToBullet(unitDirection);
    CandidateObjects candidates;
    // Only the box search is shortened; the geometry test below gets the full distance. 1e18
    // squared is 1e36, which a float still holds.
    CollectOnRay(*m_World, from, from + direction * std::min(distance, kLongestBroadphaseRay), candidates);
    std::vector<HitRecord<RaycastHit>> records;
    for (const btCollisionObject* object : candidates.objects)
    {
        ForEachShape(*object, [&](const Shape& shape) {
            QueryHitType type = Classify(shape, filterData, filter);
            if (type == kQueryHitNone)
                return;
            ShapeRayHit found;
            const btTransform pose = ToBullet(shape.getActor()->GetShapeWorldPose(shape));
            if (!RaycastGeometry(shape.getGeometry(), *shape.GetBulletShape(), pose, from, direction, distance, found))
                return;
            RaycastHit hit;
            hit.shape = const_cast<Shape*>(&shape);
            hit.actor = shape.getActor();
            hit.position = FromBullet(from + direction * found.distance);
            hit.normal = FromBullet(found.normal);
            hit.distance = found.distance;
            hit.faceIndex = found.faceIndex;
            hit.u = found.u;
            hit.v = found.v;
            // The post-filter's answer replaces the pre-filter's: a touch can become a block, or
            // vanish.
            if ((filterData.flags & kQueryPostFilter) != 0 && filter != nullptr)
                type = filter->postFilter(filterData.data, hit);
            if (type != kQueryHitNone)
                records.push_back({hit, type});
        });
    }
    return Deliver(records, hits);
}

bool Scene::overlap(const Geometry& geometry, const Transform& pose, OverlapCallback& hits, const QueryFilterData& filterData,
                    QueryFilterCallback* filter) const
{
    if (!geometry.IsValid() || !pose.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Scene::overlap: geometry or pose is not valid.");
        return false;
    }
    // Owned by this function until DestroyBulletShape, so a return added in between would have to
    // free it.
    btCollisionShape* query = CreateBulletShape(geometry);
    const btTransform queryPose = ToBullet(pose);
    btVector3 minimum, maximum;
    query->getAabb(queryPose, minimum, maximum);
    CandidateObjects candidates;
    CollectInBox(*m_World, minimum, maximum, candidates);
    std::vector<HitRecord<OverlapHit>> records;
    for (const btCollisionObject* object : candidates.objects)
    {
        ForEachShape(*object, [&](const Shape& shape) {
            const QueryHitType type = Classify(shape, filterData, filter);
            if (type == kQueryHitNone)
                return;
            const btTransform shapePose = ToBullet(shape.getActor()->GetShapeWorldPose(shape));
            if (!GeometriesOverlap(geometry, *query, queryPose, shape.getGeometry(), *shape.GetBulletShape(), shapePose))
                return;
            records.push_back({OverlapHit{const_cast<Shape*>(&shape), shape.getActor()}, type});
        });
    }
    // Freed before Deliver calls back; the records hold kit pointers and do not need it.
    DestroyBulletShape(query);
    return Deliver(records, hits);
}

bool Scene::raycastSingle(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastHit& hit, const FilterData& queryData,
                          QueryFilterCallback* filter) const
{
    // There is no room for touches, so Deliver ignores them and only a block can make raycast
    // answer true. On failure hit stays unwritten.
    RaycastBuffer buffer;
    QueryFilterData filterData{queryData, kQueryStatic | kQueryDynamic | kQueryPreFilter};
    if (!raycast(origin, unitDirection, distance, buffer, kHitDefault, filterData, filter) || !buffer.hasBlock)
        return false;
    hit = buffer.block;
    return true;
}

namespace
{
// Counts every overlap and keeps the first ones.
class CountingOverlaps : public OverlapCallback
{
public:
    // The base class only stores the batch's address, which is why it can be passed before the
    // member is constructed. One slot means one processTouches call per overlap.
    CountingOverlaps(Shape** shapes, uint32_t maxShapes) : OverlapCallback(m_Batch, 1), m_Shapes(shapes), m_MaxShapes(maxShapes) {}

    bool processTouches(const OverlapHit* buffer, uint32_t count) override
    {
        for (uint32_t i = 0; i < count; ++i, ++total)
        {
            // With room for 2 and 5 overlaps, 2 are written and total ends at 5.
            if (total < m_MaxShapes)
                m_Shapes[total] = buffer[i].shape;
        }
        return true;
    }

    uint32_t total = 0;

private:
    OverlapHit m_Batch[1];
    Shape** m_Shapes;
    uint32_t m_MaxShapes;
};

class TouchEverything : public QueryFilterCallback
{
public:
    explicit TouchEverything(QueryFilterCallback* inner) : m_Inner(inner) {}
    QueryHitType preFilter(const FilterData& queryData, const Shape& shape, const RigidActor& actor) override
    {
        const QueryHitType type = m_Inner != nullptr ? m_Inner->preFilter(queryData, shape, actor) : kQueryHitTouch;
        // Blocks do not pass through processTouches, where the counting is done, so a block is
        // turned into a touch.
        return type == kQueryHitNone ? kQueryHitNone : kQueryHitTouch;
    }

private:
    QueryFilterCallback* m_Inner;
};
}

uint32_t Scene::overlapMultiple(const Geometry& geometry, const Transform& pose, Shape** hits, uint32_t maxHits, const FilterData& queryData,
                                QueryFilterCallback* filter) const
{
    CountingOverlaps counter(hits, maxHits);
    TouchEverything touching(filter);
    // The pre-filter flag is needed even with no filter given: without it Classify would pass over
    // TouchEverything and answer block, and the total would stay 0. An invalid geometry or pose
    // also gives 0.
    overlap(geometry, pose, counter, QueryFilterData{queryData, kQueryStatic | kQueryDynamic | kQueryPreFilter}, &touching);
    return counter.total;
}
}
