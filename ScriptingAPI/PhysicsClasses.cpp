#include "ScriptingAPI/PhysicsClasses.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
static_assert(sizeof(ContactPoint) == 36, "ContactPoint's stored form is 36 bytes");
static_assert(sizeof(Collision) == 64, "the physics module writes Collision in place");

namespace
{
Vaxo::InternalCall<void (*)(Rigidbody*, float)> s_SetMass("QuorlEngine.Rigidbody::set_mass(System.Single)");
Vaxo::InternalCall<void (*)(Rigidbody*, bool)> s_SetUseGravity("QuorlEngine.Rigidbody::set_useGravity(System.Boolean)");
Vaxo::InternalCall<void (*)(Rigidbody*, bool)> s_SetIsKinematic("QuorlEngine.Rigidbody::set_isKinematic(System.Boolean)");
Vaxo::InternalCall<void (*)(Rigidbody*, Vector3*)> s_MovePosition(
    "QuorlEngine.Rigidbody::INTERNAL_CALL_MovePosition(QuorlEngine.Rigidbody,QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Rigidbody*, Quaternion*)> s_MoveRotation(
    "QuorlEngine.Rigidbody::INTERNAL_CALL_MoveRotation(QuorlEngine.Rigidbody,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<Rigidbody* (*)(Collider*)> s_GetAttachedRigidbody("QuorlEngine.Collider::get_attachedRigidbody()");
Vaxo::InternalCall<void (*)(Collider*, bool)> s_SetIsTrigger("QuorlEngine.Collider::set_isTrigger(System.Boolean)");
Vaxo::InternalCall<void (*)(CapsuleCollider*, Vector3*)> s_SetCenter("QuorlEngine.CapsuleCollider::INTERNAL_set_center(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(CapsuleCollider*, float)> s_SetRadius("QuorlEngine.CapsuleCollider::set_radius(System.Single)");
Vaxo::InternalCall<void (*)(CapsuleCollider*, float)> s_SetHeight("QuorlEngine.CapsuleCollider::set_height(System.Single)");
Vaxo::InternalCall<void (*)(MeshCollider*, Object*)> s_SetSharedMesh("QuorlEngine.MeshCollider::set_sharedMesh(QuorlEngine.Mesh)");
Vaxo::InternalCall<VArrayOf<Collider*>* (*)(Vector3*, float, int32_t, QueryTriggerInteraction)> s_OverlapSphere(
    "QuorlEngine.Physics::INTERNAL_CALL_OverlapSphere(QuorlEngine.Vector3&,System.Single,System.Int32,QuorlEngine.QueryTriggerInteraction)");
}

void Rigidbody::set_mass(float mass) { s_SetMass.Get()(this, mass); }
void Rigidbody::set_useGravity(bool useGravity) { s_SetUseGravity.Get()(this, useGravity); }
void Rigidbody::set_isKinematic(bool kinematic) { s_SetIsKinematic.Get()(this, kinematic); }
void Rigidbody::MovePosition(Vector3 position) { s_MovePosition.Get()(this, &position); }
void Rigidbody::MoveRotation(Quaternion rotation) { s_MoveRotation.Get()(this, &rotation); }
Rigidbody* Collider::get_attachedRigidbody() { return s_GetAttachedRigidbody.Get()(this); }
void Collider::set_isTrigger(bool trigger) { s_SetIsTrigger.Get()(this, trigger); }
void CapsuleCollider::set_center(Vector3 center) { s_SetCenter.Get()(this, &center); }
void CapsuleCollider::set_radius(float radius) { s_SetRadius.Get()(this, radius); }
void CapsuleCollider::set_height(float height) { s_SetHeight.Get()(this, height); }
void MeshCollider::set_sharedMesh(Object* mesh) { s_SetSharedMesh.Get()(this, mesh); }

VArrayOf<Collider*>* Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask)
{
    return s_OverlapSphere.Get()(&position, radius, layerMask, 0);
}

void RegisterPhysicsClasses(const char* image)
{
    Vaxo::Class<Rigidbody, Component>(image, "QuorlEngine", "Rigidbody")
        .Method<&Rigidbody::set_mass>("set_mass")
        .Method<&Rigidbody::set_useGravity>("set_useGravity")
        .Method<&Rigidbody::set_isKinematic>("set_isKinematic")
        .Method<&Rigidbody::MovePosition>("MovePosition")
        .Method<&Rigidbody::MoveRotation>("MoveRotation");
    Vaxo::Class<Collider, Component>(image, "QuorlEngine", "Collider")
        .Method<&Collider::get_attachedRigidbody>("get_attachedRigidbody")
        .Method<&Collider::set_isTrigger>("set_isTrigger");
    Vaxo::Class<CapsuleCollider, Collider>(image, "QuorlEngine", "CapsuleCollider")
        .Method<&CapsuleCollider::set_center>("set_center")
        .Method<&CapsuleCollider::set_radius>("set_radius")
        .Method<&CapsuleCollider::set_height>("set_height");
    Vaxo::Class<MeshCollider, Collider>(image, "QuorlEngine", "MeshCollider").Method<&MeshCollider::set_sharedMesh>("set_sharedMesh");
    Vaxo::Class<Physics>(image, "QuorlEngine", "Physics").Method<&Physics::OverlapSphere>("OverlapSphere");
    Vaxo::ValueType<ContactPoint>(image, "QuorlEngine", "ContactPoint")
        .Field<&ContactPoint::m_Point>("m_Point")
        .Field<&ContactPoint::m_Normal>("m_Normal")
        .Field<&ContactPoint::m_ThisColliderInstanceID>("m_ThisColliderInstanceID")
        .Field<&ContactPoint::m_OtherColliderInstanceID>("m_OtherColliderInstanceID")
        .Field<&ContactPoint::m_Separation>("m_Separation")
        .HoldsNoReferences();
    Vaxo::Class<Collision>(image, "QuorlEngine", "Collision")
        .Field<&Collision::m_Impulse>("m_Impulse", kVFieldAttrPrivate)
        .Field<&Collision::m_RelativeVelocity>("m_RelativeVelocity", kVFieldAttrPrivate)
        .Field<&Collision::m_Rigidbody>("m_Rigidbody", kVFieldAttrPrivate)
        .Field<&Collision::m_Collider>("m_Collider", kVFieldAttrPrivate)
        .Field<&Collision::m_Contacts>("m_Contacts", kVFieldAttrPrivate)
        .Method<&Collision::get_relativeVelocity>("get_relativeVelocity")
        .Method<&Collision::get_rigidbody>("get_rigidbody")
        .Method<&Collision::get_collider>("get_collider")
        .Method<&Collision::get_contacts>("get_contacts");
    Vaxo::Class<ControllerColliderHit>(image, "QuorlEngine", "ControllerColliderHit")
        .Field<&ControllerColliderHit::m_Controller>("m_Controller", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Collider>("m_Collider", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Point>("m_Point", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Normal>("m_Normal", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_MoveDirection>("m_MoveDirection", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_MoveLength>("m_MoveLength", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Push>("m_Push", kVFieldAttrPrivate);
}
}
