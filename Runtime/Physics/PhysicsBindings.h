#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the physics classes' internal calls (QuorlEngine.Physics, Rigidbody, Collider,
// CapsuleCollider, MeshCollider). A null or destroyed receiver raises NullReferenceException.
namespace PhysicsBindings
{
ManagedArrayPtr OverlapSphere(const Vector3f* position, float radius, int32_t layerMask, int32_t queryTriggerInteraction);
void SetMass(ManagedObjectPtr self, float mass);
void SetUseGravity(ManagedObjectPtr self, bool useGravity);
void SetIsKinematic(ManagedObjectPtr self, bool kinematic);
void MovePosition(ManagedObjectPtr self, const Vector3f* position);
void MoveRotation(ManagedObjectPtr self, const Quaternionf* rotation);
ManagedObjectPtr GetAttachedRigidbody(ManagedObjectPtr self);
void SetIsTrigger(ManagedObjectPtr self, bool trigger);
void SetSharedMesh(ManagedObjectPtr self, ManagedObjectPtr mesh);
void SetCapsuleCenter(ManagedObjectPtr self, const Vector3f* center);
void SetCapsuleRadius(ManagedObjectPtr self, float radius);
void SetCapsuleHeight(ManagedObjectPtr self, float height);
}

// The physics module's list, added by the module's registration.
InternalCallModule GetPhysicsInternalCalls();
