#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/ScriptValueTypes.h"

// The physics classes scripts use: colliders and bodies as internal-call wrappers, the static
// Physics queries, and the collision records the physics module fills for OnCollision messages.
namespace QuorlEngine
{
struct Rigidbody : Component
{
    void set_mass(float mass);
    void set_useGravity(bool useGravity);
    void set_isKinematic(bool kinematic);
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
};

struct Collider : Component
{
    Rigidbody* get_attachedRigidbody();
    void set_isTrigger(bool trigger);
};

struct CapsuleCollider : Collider
{
    void set_center(Vector3 center);
    void set_radius(float radius);
    void set_height(float height);
};

struct MeshCollider : Collider
{
    void set_sharedMesh(Mesh* mesh);
};

// 0: the physics settings decide whether queries hit triggers; 1: they do not; 2: they do.
using QueryTriggerInteraction = int32_t;

struct Physics : VObject
{
    static VArrayOf<Collider*>* OverlapSphere(Vector3 position, float radius, int32_t layerMask);
};

struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_ThisColliderInstanceID;
    int32_t m_OtherColliderInstanceID;
    float m_Separation;
};

struct Collision : VObject
{
    Vector3 m_Impulse;
    Vector3 m_RelativeVelocity;
    Rigidbody* m_Rigidbody;
    Collider* m_Collider;
    VArrayOf<ContactPoint>* m_Contacts;

    Vector3 get_relativeVelocity() { return m_RelativeVelocity; }
    Vector3 get_impulse() { return m_Impulse; }
    Rigidbody* get_rigidbody() { return m_Rigidbody; }
    Collider* get_collider() { return m_Collider; }
    VArrayOf<ContactPoint>* get_contacts() { return m_Contacts; }
    // The body's when it is alive, else the collider's; neither raises NullReferenceException.
    Transform* get_transform();
    GameObject* get_gameObject();
    // The contacts one by one; a null contacts array raises NullReferenceException.
    VIEnumerator* GetEnumerator();
    // Obsolete: "Use Collision.relativeVelocity instead."
    Vector3 get_impactForceSum() { return m_RelativeVelocity; }
    // Obsolete: "Will always return zero."
    Vector3 get_frictionForceSum() { return Vector3 { 0.0f, 0.0f, 0.0f }; }
    // Obsolete: "Please use Collision.rigidbody, Collision.transform or Collision.collider instead".
    Component* get_other();
};

// The enumerator of a collision's contacts array.
struct ContactPointEnumerator : VObject
{
    VArrayOf<ContactPoint>* contacts;
    int32_t index;

    VObject* get_Current();
    bool MoveNext() { return ++index < Vaxo::ArrayLengthOrZero(contacts); }
    void Reset() { index = -1; }
};

// What a character controller met while moving; this system has no character controller, so only
// its record exists (the physics module looks the class up with the others).
struct ControllerColliderHit : VObject
{
    Component* m_Controller;
    Collider* m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength;
    int32_t m_Push;

    Component* get_controller() { return m_Controller; }
    Collider* get_collider() { return m_Collider; }
    Vector3 get_point() { return m_Point; }
    Vector3 get_normal() { return m_Normal; }
    Vector3 get_moveDirection() { return m_MoveDirection; }
    float get_moveLength() { return m_MoveLength; }
    // The collider's; a null collider raises NullReferenceException.
    Rigidbody* get_rigidbody();
    GameObject* get_gameObject();
    Transform* get_transform();
    bool get_push() { return m_Push != 0; }
    void set_push(bool value) { m_Push = value ? 1 : 0; }
};

void RegisterPhysicsClasses(const char* image);
}
