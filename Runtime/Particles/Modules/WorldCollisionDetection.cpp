// The World detection of the collision module: the particle query of the physics scene over a
// budgeted window of particles, and the voxel cache that serves the others at Medium and Low.
#include <algorithm>
#include <cfloat>

#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
constexpr int kNoTriggerQuery = kQueryTriggerIgnore;

// The particle's segment over the step, in world space: from where it started to where it is.
struct StepSegment
{
    Vector3f start;
    Vector3f end;
};

// The position is already the one after the move, so the start is found by stepping back with the
// total velocity. For x 10, velocities 4 and 1 and a dt of 0.1, the segment runs from 9.5 to 10.
StepSegment WorldStepSegment(const ParticleSystem& system, const ParticleSystemParticles& particles, size_t i, float dt)
{
    const Vector3f p = particles.GetPosition(i);
    StepSegment segment{p - (particles.GetVelocity(i) + particles.GetAnimatedVelocity(i)) * dt, p};
    // The physics scene works in world space. Both ends go through the current matrix, so the
    // segment shows only the particle's motion, not that of the system's transform.
    if (system.GetSettings().moveWithTransform)
    {
        const Matrix4x4f& localToWorld = system.GetState().localToWorld;
        segment.start = localToWorld.MultiplyPoint3(segment.start);
        segment.end = localToWorld.MultiplyPoint3(segment.end);
    }
    return segment;
}
}

// Fills the records from first up to the particle count, which must already exist, since they are
// written by index. High quality queries every particle; otherwise a window is queried and the
// voxel cache answers for the rest. Returns true on every path.
bool CollisionModule::DetectWorldCollisions(const IRaycast& raycast, ParticleSystem& system, const ParticleSystemParticles& particles,
                                            size_t first, float dt, dynamic_array<ParticleCollisionRecord>& records)
{
    ParticleSystemRuntimeState& state = system.GetState();
    const size_t count = particles.GetCount();
    const bool cached = quality != kQualityHigh;
    // A negative budget counts as 0. With the cache in use the window is then empty and every
    // particle is served from the cache.
    const int64_t budget = std::max<int64_t>(state.jobRaycastBudget, 0);

    // The queried window: every particle without the cache; a window walking by the budget with it.
    size_t windowStart = first, windowEnd = count;
    if (cached)
    {
        const int64_t s = state.collisionWindowStart;
        // A stored start outside the container goes back to first, and one below first is raised
        // to it. With 100 particles, first 0 and a budget of 30, the windows are 0-30, 30-60,
        // 60-90 and 90-100; the stored 120 then starts over at 0.
        windowStart = s >= 0 && static_cast<size_t>(s) < count ? std::max(static_cast<size_t>(s), first) : first;
        windowEnd = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), static_cast<int64_t>(windowStart) + budget));
    }

    dynamic_array<ParticleCollisionRay> rays(kMemTempAlloc);
    rays.reserve(windowEnd - windowStart);
    const float probeLength = std::max(voxelSize, 4.0f * voxelSize);
    for (size_t i = windowStart; i < windowEnd; ++i)
    {
        const StepSegment segment = WorldStepSegment(system, particles, i, dt);
        ParticleCollisionRay ray;
        // Counted from the window's start, so a hit finds its ray directly and its particle by
        // adding windowStart.
        ray.rayIndex = static_cast<int32_t>(i - windowStart);
        ray.start = segment.start;
        ray.end = segment.end;
        if (cached)
        {
            // With the cache, the ray keeps the direction of travel but has the probe length
            // instead of the step's length. A particle that did not move has no direction and gets
            // a ray of zero length.
            const Vector3f travel = segment.end - segment.start;
            const float length = Magnitude(travel);
            ray.end = length > 0.0f ? segment.start + travel * (probeLength / length) : segment.start;
        }
        ray.radius = CollisionRadius(particles, i);
        rays.push_back(ray);
        // Resets the record first, so a particle without a hit keeps no collision from an earlier
        // step.
        records[i] = ParticleCollisionRecord();
        records[i].exact = !cached;
    }

    if (!rays.empty())
    {
        dynamic_array<ParticleCollisionHit> hits(kMemTempAlloc);
        const int hitCount = raycast.QueryParticleCollisions(rays, hits, collidesWith, collidesWithDynamic, maxCollisionShapes,
                                                             kNoTriggerQuery, interiorCollisions);
        for (int h = 0; h < hitCount; ++h)
        {
            const ParticleCollisionHit& hit = hits[h];
            const size_t index = windowStart + static_cast<size_t>(hit.rayIndex);
            Vector3f point = hit.point, normal = hit.normal;
            // The hits are in world space, but the records are kept in the space the particles are
            // simulated in.
            if (system.GetSettings().moveWithTransform)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            ParticleCollisionRecord& record = records[index];
            // The offset makes the plane pass through the hit point: a normal of (0, 1, 0) and a
            // point at y 2 give -2.
            record.plane = Plane(normal, -Dot(point, normal));
            record.colliderInstanceID = hit.colliderInstanceID;
            record.otherInstanceID = hit.otherInstanceID;
            if (cached)
            {
                const ParticleCollisionRay& ray = rays[hit.rayIndex];
                m_VoxelCache.Insert(ray.start, ray.end - ray.start, record.plane, record.colliderInstanceID, record.otherInstanceID, voxelSize);
            }
        }
    }

    if (cached)
    {
        // Runs after the query's hits were inserted, so particles outside the window can already
        // use them. A lookup that finds nothing leaves the record reset.
        const auto serveFromCache = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
            {
                records[i] = ParticleCollisionRecord();
                const StepSegment segment = WorldStepSegment(system, particles, i, dt);
                ParticleCollisionVoxelCache::Entry entry;
                if (m_VoxelCache.Find(segment.start, segment.end - segment.start, voxelSize, entry))
                {
                    records[i].plane = entry.plane;
                    records[i].colliderInstanceID = entry.colliderInstanceID;
                    records[i].otherInstanceID = entry.otherInstanceID;
                }
            }
        };
        serveFromCache(first, windowStart);
        serveFromCache(windowEnd, count);
    }

    // The window walks on by the budget and starts over once it passed the end.
    state.collisionWindowStart = static_cast<int64_t>(windowStart) + budget;
    // A High-quality pass can query more particles than the budget holds, hence the floor of 0. A
    // budget of 50 and a window of 30 leave 20.
    state.jobRaycastBudget = std::max<int64_t>(budget - static_cast<int64_t>(windowEnd - windowStart), 0);
    return true;
}
