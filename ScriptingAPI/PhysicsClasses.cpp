/*
 * Binds the scripts' physics classes to the engine and registers them with the script runtime.
 * Setters and queries on bodies and colliders keep no state here: they pass their arguments
 * straight to an engine function found by its signature string. Collision, ContactPoint and
 * ControllerColliderHit work the other way round, as plain records whose accessors read stored
 * fields. RegisterPhysicsClasses ties both kinds to the names scripts use.
 */
#include "ScriptingAPI/PhysicsClasses.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
// Two 12-byte vectors, two 4-byte ids and a 4-byte float: 24 + 8 + 4 = 36, with no padding. An
// array of contacts steps by this size, so a field added here shifts every contact after the
// first.
static_assert(sizeof(ContactPoint) == 36, "ContactPoint's stored form is 36 bytes");
// With 8-byte pointers, the two vectors (24) and three references (24) leave 16 bytes for the
// VObject base. The check sees just the total: swapping m_Impulse and m_RelativeVelocity would
// still pass it, yet would change which value lands where.
static_assert(sizeof(Collision) == 64, "the physics module writes Collision in place");

namespace
{
// The string names the engine function and the template argument gives its C++ type. The compiler
// cannot compare the two, so a change to one has to be made in the other as well. For instance
// methods the object itself is the first argument.
Vaxo::InternalCall<void (*)(Rigidbody*, float)> s_SetMass("QuorlEngine.Rigidbody::set_mass(System.Single)");
Vaxo::InternalCall<void (*)(Rigidbody*, bool)> s_SetUseGravity("QuorlEngine.Rigidbody::set_useGravity(System.Boolean)");
Vaxo::InternalCall<void (*)(Rigidbody*, bool)> s_SetIsKinematic("QuorlEngine.Rigidbody::set_isKinematic(System.Boolean)");
// The signatures with a trailing & take vectors and rotations by reference. The wrappers receive
// them by value and pass the address of that parameter, which lives only until the wrapper
// returns.
Vaxo::InternalCall<void (*)(Rigidbody*, Vector3*)> s_MovePosition(
    "QuorlEngine.Rigidbody::INTERNAL_CALL_MovePosition(QuorlEngine.Rigidbody,QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Rigidbody*, Quaternion*)> s_MoveRotation(
    "QuorlEngine.Rigidbody::INTERNAL_CALL_MoveRotation(QuorlEngine.Rigidbody,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<Rigidbody* (*)(Collider*)> s_GetAttachedRigidbody("QuorlEngine.Collider::get_attachedRigidbody()");
Vaxo::InternalCall<void (*)(Collider*, bool)> s_SetIsTrigger("QuorlEngine.Collider::set_isTrigger(System.Boolean)");
Vaxo::InternalCall<void (*)(CapsuleCollider*, Vector3*)> s_SetCenter("QuorlEngine.CapsuleCollider::INTERNAL_set_center(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(CapsuleCollider*, float)> s_SetRadius("QuorlEngine.CapsuleCollider::set_radius(System.Single)");
Vaxo::InternalCall<void (*)(CapsuleCollider*, float)> s_SetHeight("QuorlEngine.CapsuleCollider::set_height(System.Single)");
Vaxo::InternalCall<void (*)(MeshCollider*, Mesh*)> s_SetSharedMesh("QuorlEngine.MeshCollider::set_sharedMesh(QuorlEngine.Mesh)");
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
void MeshCollider::set_sharedMesh(Mesh* mesh) { s_SetSharedMesh.Get()(this, mesh); }

namespace
{
// The collision's body while it is alive, else its collider.
Component* ReportedComponent(Collision* collision)
{
    // CompareObjects is used rather than a plain pointer test because a destroyed body can still
    // leave a non-null reference in m_Rigidbody. A collision with a static collider has no body at
    // all, and takes the same path to the collider.
    Component* body = collision->m_Rigidbody;
    return Object::CompareObjects(body, nullptr) ? static_cast<Component*>(collision->m_Collider) : body;
}

Component* Checked(Component* component)
{
    // Returns its argument so that a call can be chained onto it. A null reference raises
    // NullReferenceException here, before a member is called on it.
    Vaxo::CheckNotNull(component);
    return component;
}
}

Transform* Collision::get_transform() { return Checked(ReportedComponent(this))->get_transform(); }
GameObject* Collision::get_gameObject() { return Checked(ReportedComponent(this))->get_gameObject(); }
// Unlike get_transform and get_gameObject, this does not go through Checked: with no live body and
// a null collider the script receives null instead of an exception.
Component* Collision::get_other() { return ReportedComponent(this); }

VIEnumerator* Collision::GetEnumerator()
{
    // This check has to stay in front: MoveNext takes the length with ArrayLengthOrZero, so a null
    // array would otherwise look like a collision with no contacts.
    Vaxo::CheckNotNull(m_Contacts);
    auto* enumerator = static_cast<ContactPointEnumerator*>(Vaxo::NewObject(VClassOf<ContactPointEnumerator>::Get()));
    // The enumerator keeps the array and not the collision, so giving the collision another
    // contacts array later does not affect a loop already under way.
    enumerator->contacts = m_Contacts;
    // MoveNext increments before it compares, so the start is one before the first contact. With
    // two contacts the index goes -1, 0, 1 and then 2, where MoveNext answers false.
    enumerator->index = -1;
    // In C++ the enumerator does not derive from VIEnumerator; the interface is declared at
    // registration through Implements. Hence the step to the common VObject base and the
    // reinterpret_cast.
    return reinterpret_cast<VIEnumerator*>(static_cast<VObject*>(enumerator));
}

VObject* ContactPointEnumerator::get_Current()
{
    // The interface hands out objects, so the struct is boxed, one allocation per read. The index
    // is valid only after a MoveNext that answered true; before the first one it is -1.
    return Vaxo::Box(Vaxo::ClassOfType<ContactPoint>(), &Vaxo::ArrayAt<ContactPoint>(contacts, index));
}

// Checked gives back a Component, and the cast down to Collider holds because m_Collider is what
// went in. The raw field is tested for null alone, with no fallback to another component as in
// Collision.
Rigidbody* ControllerColliderHit::get_rigidbody() { return static_cast<Collider*>(Checked(m_Collider))->get_attachedRigidbody(); }
GameObject* ControllerColliderHit::get_gameObject() { return Checked(m_Collider)->get_gameObject(); }
Transform* ControllerColliderHit::get_transform() { return Checked(m_Collider)->get_transform(); }

VArrayOf<Collider*>* Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask)
{
    // The final 0 leaves it to the physics settings whether triggers are found; scripts have no
    // overload here to choose otherwise.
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
    // The two collider ids are plain integers and not object references, which is what makes
    // HoldsNoReferences true. A reference field added to the struct would make that declaration
    // false.
    Vaxo::ValueType<ContactPoint>(image, "QuorlEngine", "ContactPoint")
        .Field<&ContactPoint::m_Point>("m_Point")
        .Field<&ContactPoint::m_Normal>("m_Normal")
        .Field<&ContactPoint::m_ThisColliderInstanceID>("m_ThisColliderInstanceID")
        .Field<&ContactPoint::m_OtherColliderInstanceID>("m_OtherColliderInstanceID")
        .Field<&ContactPoint::m_Separation>("m_Separation")
        .HoldsNoReferences();
    // get_rigidbody and get_collider hand out the stored fields as they are, so get_rigidbody can
    // return a destroyed body while get_transform already answers for the collider.
    Vaxo::Class<Collision>(image, "QuorlEngine", "Collision")
        .Field<&Collision::m_Impulse>("m_Impulse", kVFieldAttrPrivate)
        .Field<&Collision::m_RelativeVelocity>("m_RelativeVelocity", kVFieldAttrPrivate)
        .Field<&Collision::m_Rigidbody>("m_Rigidbody", kVFieldAttrPrivate)
        .Field<&Collision::m_Collider>("m_Collider", kVFieldAttrPrivate)
        .Field<&Collision::m_Contacts>("m_Contacts", kVFieldAttrPrivate)
        .Method<&Collision::get_relativeVelocity>("get_relativeVelocity")
        .Method<&Collision::get_rigidbody>("get_rigidbody")
        .Method<&Collision::get_collider>("get_collider")
        .Method<&Collision::get_contacts>("get_contacts")
        .Method<&Collision::get_impulse>("get_impulse")
        .Method<&Collision::get_transform>("get_transform")
        .Method<&Collision::get_gameObject>("get_gameObject")
        .Method<&Collision::GetEnumerator>("GetEnumerator")
        .Method<&Collision::get_impactForceSum>("get_impactForceSum")
        .Method<&Collision::get_frictionForceSum>("get_frictionForceSum")
        .Method<&Collision::get_other>("get_other")
        .Implements<VIEnumerable>();
    // Registered after Collision, which it names as its enclosing class. Implements<VIEnumerator>
    // goes with the three methods below, through which a script's foreach loop runs.
    Vaxo::Class<ContactPointEnumerator>(image, "QuorlEngine", "ContactPointEnumerator")
        .NestedIn<Collision>()
        .Implements<VIEnumerator>()
        .Field<&ContactPointEnumerator::contacts>("contacts", kVFieldAttrPrivate)
        .Field<&ContactPointEnumerator::index>("index", kVFieldAttrPrivate)
        .Method<&ContactPointEnumerator::get_Current>("get_Current")
        .Method<&ContactPointEnumerator::MoveNext>("MoveNext")
        .Method<&ContactPointEnumerator::Reset>("Reset");
    // m_Push is stored as an int32_t although its accessors speak bool: get_push treats any
    // nonzero value as true, and set_push writes 1 or 0.
    Vaxo::Class<ControllerColliderHit>(image, "QuorlEngine", "ControllerColliderHit")
        .Field<&ControllerColliderHit::m_Controller>("m_Controller", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Collider>("m_Collider", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Point>("m_Point", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Normal>("m_Normal", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_MoveDirection>("m_MoveDirection", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_MoveLength>("m_MoveLength", kVFieldAttrPrivate)
        .Field<&ControllerColliderHit::m_Push>("m_Push", kVFieldAttrPrivate)
        .Method<&ControllerColliderHit::get_controller>("get_controller")
        .Method<&ControllerColliderHit::get_collider>("get_collider")
        .Method<&ControllerColliderHit::get_point>("get_point")
        .Method<&ControllerColliderHit::get_normal>("get_normal")
        .Method<&ControllerColliderHit::get_moveDirection>("get_moveDirection")
        .Method<&ControllerColliderHit::get_moveLength>("get_moveLength")
        .Method<&ControllerColliderHit::get_rigidbody>("get_rigidbody")
        .Method<&ControllerColliderHit::get_gameObject>("get_gameObject")
        .Method<&ControllerColliderHit::get_transform>("get_transform")
        .Method<&ControllerColliderHit::get_push>("get_push")
        .Method<&ControllerColliderHit::set_push>("set_push");
}
}
