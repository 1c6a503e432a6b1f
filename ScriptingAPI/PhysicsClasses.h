#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Component.h"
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
    // The mesh's wrapper (QuorlEngine.Mesh), or null.
    void set_sharedMesh(Object* mesh);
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
    Rigidbody* get_rigidbody() { return m_Rigidbody; }
    Collider* get_collider() { return m_Collider; }
    VArrayOf<ContactPoint>* get_contacts() { return m_Contacts; }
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
};

void RegisterPhysicsClasses(const char* image);
}
