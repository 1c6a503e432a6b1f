#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ObjectTypes.h"

// The physics scene's queries as the rest of the engine sees them (GetPhysicsRaycastInterface
// answers null without a physics module: callers then find nothing).
class Collider;
class GameObject;

struct Ray
{
    Vector3f origin;
    Vector3f direction; // unit length
};

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceIndex = 0xFFFFFFFFu; // the source mesh's triangle for mesh colliders
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Collider* collider = nullptr;
};

// 0: the physics settings' queries-hit-triggers; 1: triggers ignored; 2: triggers reported. Any
// other value acts as 0.
enum QueryTriggerInteraction : int32_t
{
    kQueryTriggerUseGlobal = 0,
    kQueryTriggerIgnore = 1,
    kQueryTriggerCollide = 2,
};

struct ParticleCollisionRay
{
    int32_t rayIndex = 0;
    Vector3f start;
    Vector3f end;
    float radius = 0.0f;
};

struct ParticleCollisionHit
{
    int32_t rayIndex = 0;
    Vector3f point;
    Vector3f normal;
    InstanceID colliderInstanceID = kInstanceIDNone;
    InstanceID otherInstanceID = kInstanceIDNone; // the collider's attached Rigidbody, else the collider
};

struct ParticleTriggerTest
{
    int32_t tag = 0;
    Vector3f start;
    Vector3f end;
    float radius = 0.0f;
    uint8_t inside = 0;
};

class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // At most one hit per ray, the nearest; answers the number of hits written to out.
    virtual int QueryParticleCollisions(const dynamic_array<ParticleCollisionRay>& rays, dynamic_array<ParticleCollisionHit>& out,
                                        uint32_t layerMask, bool collideWithDynamic, int maximumShapes, int queryTriggerInteraction,
                                        bool interiorCollisions) const = 0;
    virtual void QueryParticleTriggers(dynamic_array<ParticleTriggerTest>& tests, Collider* const* colliders, int colliderCount) const = 0;
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int queryTriggerInteraction, float maximumDistance) const = 0;
    virtual void RaycastAllInto(const Ray& ray, dynamic_array<RaycastHit>& hits, uint32_t layerMask, int queryTriggerInteraction,
                                float maximumDistance) const = 0;
    virtual GameObject* GetHitGameObject(const RaycastHit& hit) const = 0;
};
