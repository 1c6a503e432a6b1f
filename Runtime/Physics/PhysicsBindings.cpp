/*
 * Connects managed physics calls to the native colliders, bodies and queries. Each receiver is a
 * managed wrapper that is resolved to its native object, after which the call is forwarded;
 * results that are objects go back as wrappers. A table pairs the managed method names with these
 * functions, and GetPhysicsInternalCalls hands that table out as one module.
 */
#include "Runtime/Physics/PhysicsBindings.h"

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{

// The lookup throws for a receiver it cannot resolve, which is why these helpers can dereference
// its result without a check of their own.
Rigidbody& Body(ManagedObjectPtr self) { return *GetNativeObjectOrThrow<Rigidbody>(self); }
Collider& ColliderOf(ManagedObjectPtr self) { return *GetNativeObjectOrThrow<Collider>(self); }
CapsuleCollider& Capsule(ManagedObjectPtr self) { return *GetNativeObjectOrThrow<CapsuleCollider>(self); }

ManagedClassPtr ColliderClass()
{
    ScriptingManager* scripting = ScriptingManager::Get();
    // A missing scripting manager and a lookup that finds no class both lead to the fallback.
    if (ManagedClassPtr klass = scripting != nullptr ? scripting->FindManagedClassForClassID(Collider::kClassID) : nullptr)
        return klass;
    // Without the engine's class table (tools, tests) the colliders travel as plain objects.
    return FindManagedClassInLoadedImages("System", "Object");
}
}

namespace PhysicsBindings
{
// Returns a new managed array with the wrappers in the order of the native results. Without a
// physics manager the array has length zero instead of being null.
ManagedArrayPtr OverlapSphere(const Vector3f* position, float radius, int32_t layerMask, int32_t queryTriggerInteraction)
{
    static const dynamic_array<Collider*> kNone;
    // The mask's bits pass through the cast unchanged: -1 from managed code becomes 0xFFFFFFFF,
    // with all 32 layer bits set.
    const dynamic_array<Collider*>& found =
        PhysicsManagerExists() ? GetPhysicsManager().OverlapSphere(*position, radius, static_cast<uint32_t>(layerMask), queryTriggerInteraction) : kNone;
    ManagedArrayPtr array = NewManagedArray(ColliderClass(), static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        SetManagedArrayElementRef(array, static_cast<int32_t>(i), GetOrCreateManagedWrapper(found[i]));
    return array;
}

void SetMass(ManagedObjectPtr self, float mass) { Body(self).SetMass(mass); }
void SetUseGravity(ManagedObjectPtr self, bool useGravity) { Body(self).SetUseGravity(useGravity); }
void SetIsKinematic(ManagedObjectPtr self, bool kinematic) { Body(self).SetIsKinematic(kinematic); }
// Vectors and rotations arrive by pointer and are read during the call, so the pointers need not
// outlive it.
void MovePosition(ManagedObjectPtr self, const Vector3f* position) { Body(self).MovePosition(*position); }
void MoveRotation(ManagedObjectPtr self, const Quaternionf* rotation) { Body(self).MoveRotation(*rotation); }
// A collider may have no attached body, so the wrapper function can be handed null here.
ManagedObjectPtr GetAttachedRigidbody(ManagedObjectPtr self) { return GetOrCreateManagedWrapper(ColliderOf(self).GetAttachedRigidbody()); }
void SetIsTrigger(ManagedObjectPtr self, bool trigger) { ColliderOf(self).SetIsTrigger(trigger); }
// Only the receiver is resolved to a native object; the mesh travels as the instance ID that
// SetSharedMesh takes.
void SetSharedMesh(ManagedObjectPtr self, ManagedObjectPtr mesh) { GetNativeObjectOrThrow<MeshCollider>(self)->SetSharedMesh(GetInstanceIDFromWrapper(mesh)); }
void SetCapsuleCenter(ManagedObjectPtr self, const Vector3f* center) { Capsule(self).SetCenter(*center); }
void SetCapsuleRadius(ManagedObjectPtr self, float radius) { Capsule(self).SetRadius(radius); }
void SetCapsuleHeight(ManagedObjectPtr self, float height) { Capsule(self).SetHeight(height); }
}

namespace
{
// Each key is the full managed class name, two colons and the method name, and must match the
// managed declaration exactly, including the INTERNAL_ prefixes some of them carry. A new binding
// needs its own entry here.
const InternalCallRegistration kPhysicsInternalCalls[] = {
    { "QuorlEngine.Physics::INTERNAL_CALL_OverlapSphere", Vaxo::BodyOf(&PhysicsBindings::OverlapSphere) },
    { "QuorlEngine.Rigidbody::set_mass", Vaxo::BodyOf(&PhysicsBindings::SetMass) },
    { "QuorlEngine.Rigidbody::set_useGravity", Vaxo::BodyOf(&PhysicsBindings::SetUseGravity) },
    { "QuorlEngine.Rigidbody::set_isKinematic", Vaxo::BodyOf(&PhysicsBindings::SetIsKinematic) },
    { "QuorlEngine.Rigidbody::INTERNAL_CALL_MovePosition", Vaxo::BodyOf(&PhysicsBindings::MovePosition) },
    { "QuorlEngine.Rigidbody::INTERNAL_CALL_MoveRotation", Vaxo::BodyOf(&PhysicsBindings::MoveRotation) },
    { "QuorlEngine.Collider::get_attachedRigidbody", Vaxo::BodyOf(&PhysicsBindings::GetAttachedRigidbody) },
    { "QuorlEngine.Collider::set_isTrigger", Vaxo::BodyOf(&PhysicsBindings::SetIsTrigger) },
    { "QuorlEngine.MeshCollider::set_sharedMesh", Vaxo::BodyOf(&PhysicsBindings::SetSharedMesh) },
    { "QuorlEngine.CapsuleCollider::INTERNAL_set_center", Vaxo::BodyOf(&PhysicsBindings::SetCapsuleCenter) },
    { "QuorlEngine.CapsuleCollider::set_radius", Vaxo::BodyOf(&PhysicsBindings::SetCapsuleRadius) },
    { "QuorlEngine.CapsuleCollider::set_height", Vaxo::BodyOf(&PhysicsBindings::SetCapsuleHeight) },
};
}

InternalCallModule GetPhysicsInternalCalls()
{
    // The count follows from the array's size, so adding an entry needs no change here. The table
    // has static storage, which keeps the returned pointer valid.
    return { "Physics", kPhysicsInternalCalls, sizeof(kPhysicsInternalCalls) / sizeof(kPhysicsInternalCalls[0]) };
}
