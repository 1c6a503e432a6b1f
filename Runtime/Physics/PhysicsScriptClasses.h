#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ScriptingTypes.h"

struct CollisionRecord;

// The managed classes the physics module fills, found by name in "QuorlEngine.dll" on first need
// and found again whenever the scripting layer rebuilds its class caches.
struct PhysicsScriptClasses
{
    ManagedClassPtr clothSphereColliderPair = nullptr;
    ManagedClassPtr collision = nullptr;
    ManagedClassPtr contactPoint = nullptr;
    ManagedClassPtr controllerColliderHit = nullptr;
    ManagedClassPtr raycastHit = nullptr;
};
const PhysicsScriptClasses& GetPhysicsScriptClasses();

// The stored forms native code writes: QuorlEngine.ContactPoint and QuorlEngine.Collision.
struct ManagedContactPoint
{
    Vector3f point;
    Vector3f normal;
    int32_t thisColliderInstanceID;
    int32_t otherColliderInstanceID;
    float separation;
};
static_assert(sizeof(ManagedContactPoint) == 36);

struct ManagedCollision : VObject
{
    Vector3f impulse;
    Vector3f relativeVelocity;
    ManagedObjectPtr rigidbody;
    ManagedObjectPtr collider;
    VArray* contacts;
};
static_assert(sizeof(ManagedCollision) == 64);

// The managed Collision of a contact record, seen from the side it is being delivered to; null
// without the managed class.
ManagedObjectPtr ConvertCollisionToManaged(const CollisionRecord& record);
