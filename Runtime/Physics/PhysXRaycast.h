#pragma once
#include "Runtime/Objects/IRaycast.h"

// The physics scene's queries for the rest of the engine. The particle queries keep everything in
// temporary arrays and may run on several worker threads at once while no step is in flight; the
// others go through the physics manager on the main thread.
class PhysXRaycast : public IRaycast
{
public:
    int QueryParticleCollisions(const dynamic_array<ParticleCollisionRay>& rays, dynamic_array<ParticleCollisionHit>& out, uint32_t layerMask,
                                bool collideWithDynamic, int maximumShapes, int queryTriggerInteraction, bool interiorCollisions) const override;
    void QueryParticleTriggers(dynamic_array<ParticleTriggerTest>& tests, Collider* const* colliders, int colliderCount) const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int queryTriggerInteraction, float maximumDistance) const override;
    void RaycastAllInto(const Ray& ray, dynamic_array<RaycastHit>& hits, uint32_t layerMask, int queryTriggerInteraction,
                        float maximumDistance) const override;
    GameObject* GetHitGameObject(const RaycastHit& hit) const override;
};
