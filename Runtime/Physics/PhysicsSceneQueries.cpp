/*
 * Answers sphere overlaps and raycasts against the physics scene and converts the kit's hits to
 * engine form. Each query first applies pending Transform changes, then returns empty or false if
 * there is no scene. Queries for all hits have the filter report touches, which a collector
 * appends batch by batch to a result array of the manager; the closest-hit query asks for a
 * blocking hit and reads it from a local buffer. The returned arrays are shared, so the next query
 * of the same kind overwrites them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Physics/CastFilter.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsWorld.h"

// The manager's raycasts and overlaps. The overlap and all-hits queries fill the manager's result
// arrays through its kit scratch buffers: they must not run concurrently.
namespace
{
constexpr float kLargestSphereRadius = 9.2233715e18f;
constexpr uint32_t kRaycastQueryFlags = PhysicsKit::kQueryStatic | PhysicsKit::kQueryDynamic | PhysicsKit::kQueryPreFilter | PhysicsKit::kQueryPostFilter;
constexpr uint32_t kOverlapQueryFlags = PhysicsKit::kQueryStatic | PhysicsKit::kQueryDynamic | PhysicsKit::kQueryPreFilter;
// ToEngineHit copies position, normal, distance and UV, so they have to be requested here.
constexpr uint32_t kRaycastHitFlags = PhysicsKit::kHitPosition | PhysicsKit::kHitNormal | PhysicsKit::kHitDistance | PhysicsKit::kHitUV;

Collider* HitColliderOf(const PhysicsKit::Shape* shape) { return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr; }

// Triangle-mesh face indices name the source mesh's triangle.
uint32_t SourceFaceIndex(const PhysicsKit::RaycastHit& hit)
{
    // The shape is tested first because the later tests follow it. A missing face and any geometry
    // but a triangle mesh give 0xFFFFFFFF.
    if (hit.shape == nullptr || hit.faceIndex == 0xFFFFFFFFu || hit.shape->getGeometryType() != PhysicsKit::kGeometryTriangleMesh)
        return 0xFFFFFFFFu;
    // If entry 5 of the remap table holds 12, kit face 5 is reported as triangle 12.
    return hit.shape->getGeometry().triangleMesh->getTrianglesRemap()[hit.faceIndex];
}

RaycastHit ToEngineHit(const PhysicsKit::RaycastHit& hit)
{
    RaycastHit out;
    out.point = FromKit(hit.position);
    out.normal = FromKit(hit.normal);
    out.faceIndex = SourceFaceIndex(hit);
    out.distance = hit.distance;
    out.u = hit.u;
    out.v = hit.v;
    out.collider = HitColliderOf(hit.shape);
    return out;
}

float QueryDistance(float maximumDistance)
{
    // Positive infinity becomes the largest finite float, so callers can pass it for an unlimited
    // ray. Other values, such as 50 or negative infinity, go through unchanged.
    return std::isinf(maximumDistance) && maximumDistance > 0.0f ? std::numeric_limits<float>::max() : maximumDistance;
}

class ColliderOverlapCollector : public PhysicsKit::OverlapCallback
{
public:
    // The capacity of a batch is the scratch array's size, so that array must have been sized
    // beforehand, not merely reserved. Both arrays are held by reference and must outlive the
    // query.
    ColliderOverlapCollector(dynamic_array<PhysicsKit::OverlapHit>& scratch, dynamic_array<Collider*>& results)
        : PhysicsKit::OverlapCallback(scratch.data(), static_cast<uint32_t>(scratch.size())), m_Results(results)
    {
    }

    // May run more than once per query; it appends, so the scratch size limits one batch and not
    // the total.
    bool processTouches(const PhysicsKit::OverlapHit* buffer, uint32_t count) override
    {
        for (uint32_t i = 0; i < count; ++i)
            m_Results.push_back(HitColliderOf(buffer[i].shape));
        return true;
    }

private:
    dynamic_array<Collider*>& m_Results;
};

class RaycastHitCollector : public PhysicsKit::RaycastCallback
{
public:
    RaycastHitCollector(dynamic_array<PhysicsKit::RaycastHit>& scratch, dynamic_array<RaycastHit>& results)
        : PhysicsKit::RaycastCallback(scratch.data(), static_cast<uint32_t>(scratch.size())), m_Results(results)
    {
    }

    bool processTouches(const PhysicsKit::RaycastHit* buffer, uint32_t count) override
    {
        // Grows the array once per batch, on top of the hits that earlier batches left in it.
        m_Results.reserve(m_Results.size() + count);
        for (uint32_t i = 0; i < count; ++i)
            m_Results.push_back(ToEngineHit(buffer[i]));
        return true;
    }

private:
    dynamic_array<RaycastHit>& m_Results;
};
}

const dynamic_array<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& centre, float radius, uint32_t layerMask, int queryTriggerInteraction)
{
    // Cleared before the scene test, so that without a scene the caller gets an empty array and
    // not the previous answer.
    m_ColliderResults.clear();
    SyncTransforms();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return m_ColliderResults;
    ColliderOverlapCollector collector(m_KitOverlapHits, m_ColliderResults);
    CastFilter filter(PhysicsKit::kQueryHitTouch, layerMask, queryTriggerInteraction);
    // Limits huge or infinite radii to a finite one; smaller radii pass as they are.
    const PhysicsKit::Geometry sphere = PhysicsKit::Geometry::Sphere(std::min(radius, kLargestSphereRadius));
    scene->overlap(sphere, PhysicsKit::Transform{{}, ToKit(centre)}, collector, {PhysicsKit::FilterData{}, kOverlapQueryFlags}, &filter);
    return m_ColliderResults;
}

// Uses no result or scratch array of the manager, which is why it can be const. The caller's hit
// is left untouched when the result is false.
bool PhysicsManager::RaycastClosest(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int queryTriggerInteraction, float maximumDistance) const
{
    SyncPhysicsTransforms();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    PhysicsKit::RaycastBuffer buffer;
    CastFilter filter(PhysicsKit::kQueryHitBlock, layerMask, queryTriggerInteraction);
    scene->raycast(ToKit(ray.origin), ToKit(ray.direction), QueryDistance(maximumDistance), buffer, kRaycastHitFlags,
                   {PhysicsKit::FilterData{}, kRaycastQueryFlags}, &filter);
    if (!buffer.hasBlock)
        return false;
    hit = ToEngineHit(buffer.block);
    return true;
}

const dynamic_array<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, uint32_t layerMask, int queryTriggerInteraction, float maximumDistance)
{
    m_RaycastResults.clear();
    SyncTransforms();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return m_RaycastResults;
    RaycastHitCollector collector(m_KitRaycastHits, m_RaycastResults);
    // Touch rather than block makes each accepted shape reach the collector; with a blocking hit,
    // as in RaycastClosest, one hit would end the search. The hits are stored in the order they
    // arrive and are not sorted here.
    CastFilter filter(PhysicsKit::kQueryHitTouch, layerMask, queryTriggerInteraction);
    scene->raycast(ToKit(ray.origin), ToKit(ray.direction), QueryDistance(maximumDistance), collector, kRaycastHitFlags,
                   {PhysicsKit::FilterData{}, kRaycastQueryFlags}, &filter);
    return m_RaycastResults;
}
