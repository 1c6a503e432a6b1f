/*
 * Answers particle sweeps, trigger tests and ray casts against the physics shapes. A particle
 * query works in two stages: one box around the whole batch picks candidate shapes and stores
 * their world bounds, then each segment is swept as a sphere only against candidates whose bounds
 * meet its own box. Collision queries find their candidates through an overlap of the scene, while
 * trigger queries take the colliders the caller names. Scratch data lives in locals, so these
 * queries share no state of their own. The ray casts forward to the physics manager and report
 * nothing when there is none.
 */
#include "Runtime/Physics/PhysXRaycast.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/GeometryQuery.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Physics/CastFilter.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsWorld.h"

namespace
{
// Added to the boxes so that rounding does not reject a shape that the exact sweep would still
// touch.
constexpr float kBoundsSlack = 1e-5f;
// Compared with squared lengths: segments of 1e-6 or shorter are not swept, because dividing by
// their length would give no usable direction.
constexpr float kShortestSegmentSquared = 1e-12f;

// An axis-aligned box held as centre and half extents, which reduces an overlap test to one
// comparison per axis.
struct Box
{
    Vector3f centre;
    Vector3f extents;

    bool Overlaps(const Box& other) const
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            // Boxes that merely touch still count as overlapping; one separated axis is enough to
            // rule the pair out.
            if (std::fabs(centre[axis] - other.centre[axis]) > extents[axis] + other.extents[axis])
                return false;
        }
        return true;
    }
};

// Turns corners into centre and half extents, then grows each side. On one axis, 0 to 4 with a
// grow of 1 becomes centre 2 and extent 3, that is -1 to 5.
Box BoxFromMinMax(const Vector3f& minimum, const Vector3f& maximum, float grow)
{
    const Vector3f slack(grow, grow, grow);
    return {(minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f + slack};
}


// The box around every segment, grown by the largest radius and the slack.
template<class Segment>
Box BoundsOfSegments(const Segment* segments, size_t count)
{
    // Needs at least one segment, since the first one seeds both corners; both callers return
    // early on an empty batch.
    Vector3f minimum = segments[0].start, maximum = segments[0].start;
    float radius = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        minimum = Min(Min(minimum, segments[i].start), segments[i].end);
        maximum = Max(Max(maximum, segments[i].start), segments[i].end);
        radius = std::max(radius, segments[i].radius);
    }
    return BoxFromMinMax(minimum, maximum, radius + kBoundsSlack);
}

Box ShapeBounds(const PhysicsKit::Shape& shape)
{
    const PhysicsKit::Bounds3 bounds = shape.getWorldBounds();
    return BoxFromMinMax(FromKit(bounds.minimum), FromKit(bounds.maximum), kBoundsSlack);
}

// A shape with its bounds taken once per query, so testing another segment against it costs no
// further call into the kit.
struct Candidate
{
    const PhysicsKit::Shape* shape;
    Box bounds;
};

// An overlap filter that files the shapes it is asked about instead of reporting them: height
// fields apart, so that they always stay among the shapes considered.
class CollectBroadphaseTerrain : public CastFilter
{
public:
    // The capacity applies to each list separately while collecting; Result() brings the two
    // together under the same limit.
    CollectBroadphaseTerrain(size_t capacity, uint32_t layerMask, int queryTriggerInteraction)
        : CastFilter(PhysicsKit::kQueryHitTouch, layerMask, queryTriggerInteraction), m_Capacity(capacity)
    {
        m_HeightFields.reserve(capacity);
        m_Others.reserve(capacity);
    }

    PhysicsKit::QueryHitType preFilter(const PhysicsKit::FilterData&, const PhysicsKit::Shape& shape, const PhysicsKit::RigidActor& actor) override
    {
        if (!Accepts(shape, actor))
            return PhysicsKit::kQueryHitNone;
        auto& list = shape.getGeometryType() == PhysicsKit::kGeometryHeightField ? m_HeightFields : m_Others;
        if (list.size() < m_Capacity)
            list.push_back(&shape);
        // Accepted shapes are refused too: the list entry is the real result, and the overlap
        // itself has nothing to report.
        return PhysicsKit::kQueryHitNone;
    }

    // The other shapes first, then the height fields from the end backwards, at most capacity.
    dynamic_array<const PhysicsKit::Shape*> Result() const
    {
        const size_t count = std::min(m_Capacity, m_Others.size() + m_HeightFields.size());
        dynamic_array<const PhysicsKit::Shape*> result(kMemTempAlloc);
        // Leaving the slots uninitialized is fine because the two copies below fill each of them:
        // count never exceeds the two lists together.
        result.resize_uninitialized(count);
        std::copy_n(m_Others.begin(), std::min(count, m_Others.size()), result.begin());
        // Height fields overwrite other shapes when space runs out. With capacity 4, others A, B,
        // C and height fields H0, H1, count is 4, the copy gives A B C, and this loop leaves A B
        // H1 H0, dropping C. The index cannot fall below zero, as the height fields number at most
        // count.
        for (size_t i = 0; i < m_HeightFields.size(); ++i)
            result[count - 1 - i] = m_HeightFields[i];
        return result;
    }

private:
    size_t m_Capacity;
    dynamic_array<const PhysicsKit::Shape*> m_HeightFields{kMemTempAlloc};
    dynamic_array<const PhysicsKit::Shape*> m_Others{kMemDynamicArray};
};

// Gathers the shapes that the box meets, with their bounds. maximumShapes must be positive,
// because it is cast to size_t and reserved up front. Without a scene the result is empty.
dynamic_array<Candidate> CollectCandidates(const Box& bounds, uint32_t layerMask, bool collideWithDynamic, int maximumShapes, int queryTriggerInteraction)
{
    dynamic_array<Candidate> candidates(kMemTempAlloc);
    SyncPhysicsTransforms();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return candidates;
    CollectBroadphaseTerrain collector(static_cast<size_t>(maximumShapes), layerMask, queryTriggerInteraction);
    // Static shapes are always asked for and dynamic ones on request; the pre-filter flag is what
    // makes the overlap consult the collector.
    const uint32_t flags = PhysicsKit::kQueryStatic | PhysicsKit::kQueryPreFilter | (collideWithDynamic ? PhysicsKit::kQueryDynamic : 0u);
    PhysicsKit::OverlapBuffer nothing;
    const PhysicsKit::Geometry box = PhysicsKit::Geometry::Box(bounds.extents.x, bounds.extents.y, bounds.extents.z);
    // The buffer only satisfies the call; the shapes come out of the collector afterwards.
    scene->overlap(box, PhysicsKit::Transform{{}, ToKit(bounds.centre)}, nothing, {PhysicsKit::FilterData{}, flags}, &collector);
    for (const PhysicsKit::Shape* shape : collector.Result())
        candidates.push_back({shape, ShapeBounds(*shape)});
    return candidates;
}

// Sweeps a sphere against this one shape at its current world pose. The direction must be a unit
// vector, since the distance is passed separately, and the shape must belong to an actor.
bool SweepShape(const PhysicsKit::Shape& shape, const Vector3f& start, const Vector3f& direction, float length, float radius, PhysicsKit::SweepHit& hit)
{
    const PhysicsKit::Transform pose = shape.getActor()->GetShapeWorldPose(shape);
    return PhysicsKit::GeometryQuery::SweepSphere(radius, ToKit(start), ToKit(direction), length, shape.getGeometry(), pose, hit);
}

// The box a segment sweeps, grown by its radius.
Box SegmentBounds(const Vector3f& start, const Vector3f& direction, float length, float radius)
{
    // Half the travel is both the offset to the centre and, made absolute, the extent. From the
    // origin along x with length 4 and radius 0.5, the centre is (2, 0, 0) and the extents are
    // (2.5, 0.5, 0.5) plus slack.
    const Vector3f half = direction * (length * 0.5f);
    const float grow = radius + kBoundsSlack;
    return {start + half, Abs(half) + Vector3f(grow, grow, grow)};
}

// Names the attached body when there is one, so the colliders of one body share this ID; otherwise
// the collider stands for itself.
InstanceID OtherInstanceID(Collider& collider)
{
    if (Rigidbody* body = collider.GetAttachedRigidbody())
        return body->GetInstanceID();
    return collider.GetInstanceID();
}
}

// Appends at most one record per ray, for its nearest accepted hit, and returns how many it added.
// Existing entries in out are kept. Rays without a hit leave no record, so results must be matched
// to rays through rayIndex and not by position.
int PhysXRaycast::QueryParticleCollisions(const dynamic_array<ParticleCollisionRay>& rays, dynamic_array<ParticleCollisionHit>& out, uint32_t layerMask,
                                          bool collideWithDynamic, int maximumShapes, int queryTriggerInteraction, bool interiorCollisions) const
{
    if (maximumShapes <= 0 || rays.empty())
        return 0;
    const Box all = BoundsOfSegments(rays.data(), rays.size());
    const dynamic_array<Candidate> candidates = CollectCandidates(all, layerMask, collideWithDynamic, maximumShapes, queryTriggerInteraction);
    int hits = 0;
    for (size_t j = 0; j < rays.size(); ++j)
    {
        const ParticleCollisionRay& ray = rays[j];
        const Vector3f segment = ray.end - ray.start;
        const float lengthSquared = Dot(segment, segment);
        if (lengthSquared <= kShortestSegmentSquared)
            continue;
        const float length = std::sqrt(lengthSquared);
        const Vector3f direction = segment / length;
        const Box rayBounds = SegmentBounds(ray.start, direction, length, ray.radius);
        Collider* nearest = nullptr;
        float nearestSquared = 0.0f;
        PhysicsKit::SweepHit kept;
        for (const Candidate& candidate : candidates)
        {
            PhysicsKit::SweepHit hit;
            if (!candidate.bounds.Overlaps(rayBounds) || !SweepShape(*candidate.shape, ray.start, direction, length, ray.radius, hit))
                continue;
            // A ray that begins inside a shape counts only if interior collisions are wanted; any
            // other hit needs a positive distance, so contact at the very start is dropped.
            const bool accepted = hit.startsInside ? interiorCollisions : hit.distance > 0.0f;
            Collider* collider = static_cast<Collider*>(candidate.shape->userData);
            if (!accepted || collider == nullptr || collider->GetIsTrigger())
                continue;
            // Nearness is measured from the ray's start to the contact point, not by the sweep
            // distance. On a tie the earlier candidate stays, because the comparison is strict.
            const Vector3f offset = FromKit(hit.position) - ray.start;
            const float squared = Dot(offset, offset);
            if (nearest == nullptr || squared < nearestSquared)
            {
                nearest = collider;
                nearestSquared = squared;
                kept = hit;
            }
        }
        if (nearest == nullptr)
            continue;
        ParticleCollisionHit record;
        record.rayIndex = static_cast<int32_t>(j);
        record.point = FromKit(kept.position);
        record.normal = FromKit(kept.normal);
        // For a start inside the shape the sweep's normal is replaced by the direction from the
        // contact point back to the start. Start (0, 2, 0) and point (0, 1, 0) give (0, 1, 0).
        // When the two nearly coincide there is no direction to normalise, and up is used.
        if (kept.startsInside)
        {
            const Vector3f towardsStart = ray.start - record.point;
            const float magnitude = Magnitude(towardsStart);
            record.normal = magnitude < 1e-5f ? Vector3f(0.0f, 1.0f, 0.0f) : towardsStart / magnitude;
        }
        record.colliderInstanceID = nearest->GetInstanceID();
        record.otherInstanceID = OtherInstanceID(*nearest);
        out.push_back(record);
        ++hits;
    }
    return hits;
}

// Sets each test's inside flag to whether its swept sphere meets any of the given colliders. The
// flag is written only for tests that reach the sweep; the others keep the value they came with.
void PhysXRaycast::QueryParticleTriggers(dynamic_array<ParticleTriggerTest>& tests, Collider* const* colliders, int colliderCount) const
{
    if (tests.empty())
        return;
    const Box all = BoundsOfSegments(tests.data(), tests.size());
    dynamic_array<Candidate> kept(kMemTempAlloc);
    for (int i = 0; i < colliderCount; ++i)
    {
        const Collider* collider = colliders[i];
        // Null entries, colliders on inactive game objects and colliders without a shape take no
        // part.
        if (collider == nullptr || !collider->GetGameObject().IsActiveInHierarchy() || collider->GetShape() == nullptr)
            continue;
        const Box bounds = ShapeBounds(*collider->GetShape());
        if (bounds.Overlaps(all))
            kept.push_back({collider->GetShape(), bounds});
    }
    for (ParticleTriggerTest& test : tests)
    {
        const Vector3f segment = test.end - test.start;
        const float lengthSquared = Dot(segment, segment);
        const float grow = test.radius;
        const Box segmentBounds = BoxFromMinMax(Min(test.start, test.end), Max(test.start, test.end), grow);
        const bool near = std::any_of(kept.begin(), kept.end(), [&](const Candidate& c) { return c.bounds.Overlaps(segmentBounds); });
        if (!near || lengthSquared <= kShortestSegmentSquared)
            continue;
        const float length = std::sqrt(lengthSquared);
        const Vector3f direction = segment / length;
        const Box sweptBounds = BoxFromMinMax(Min(test.start, test.end), Max(test.start, test.end), grow + kBoundsSlack);
        // One touching collider is enough, so any_of stops at the first hit, and the hit's details
        // are discarded.
        test.inside = std::any_of(kept.begin(), kept.end(), [&](const Candidate& c) {
            PhysicsKit::SweepHit hit;
            return c.bounds.Overlaps(sweptBounds) && SweepShape(*c.shape, test.start, direction, length, test.radius, hit);
        });
    }
}

bool PhysXRaycast::Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int queryTriggerInteraction, float maximumDistance) const
{
    return PhysicsManagerExists() && GetPhysicsManager().RaycastClosest(ray, hit, layerMask, queryTriggerInteraction, maximumDistance);
}

void PhysXRaycast::RaycastAllInto(const Ray& ray, dynamic_array<RaycastHit>& hits, uint32_t layerMask, int queryTriggerInteraction,
                                  float maximumDistance) const
{
    // Cleared before the manager check, so the caller never sees results of an earlier cast.
    hits.clear();
    if (!PhysicsManagerExists())
        return;
    const dynamic_array<RaycastHit>& found = GetPhysicsManager().RaycastAll(ray, layerMask, queryTriggerInteraction, maximumDistance);
    // Copies the manager's list into the caller's own array, which later casts through the manager
    // do not touch.
    hits.assign(found.begin(), found.end());
}

// A hit on a collider with an attached body resolves to the body's game object, which may differ
// from the collider's own. A hit without a collider gives null.
GameObject* PhysXRaycast::GetHitGameObject(const RaycastHit& hit) const
{
    if (hit.collider == nullptr)
        return nullptr;
    if (Rigidbody* body = hit.collider->GetAttachedRigidbody())
        return &body->GetGameObject();
    return &hit.collider->GetGameObject();
}
