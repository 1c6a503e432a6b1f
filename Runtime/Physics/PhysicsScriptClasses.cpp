/*
 * Looks up the managed physics classes, caches them, and builds the managed collision object from
 * a native contact record. The cache is made on first use and is then rebuilt or deleted through
 * callbacks of the scripting layer, so references to it should not be kept across a class reload.
 * The conversion describes the contact from the side named by swappedSide.
 */
#include "Runtime/Physics/PhysicsScriptClasses.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
constexpr const char* kEngineAssembly = "QuorlEngine.dll";
constexpr const char* kEngineNamespace = "QuorlEngine";

PhysicsScriptClasses* s_Classes = nullptr;

void BuildPhysicsScriptClasses()
{
    // An existing struct is refilled in place, so a rebuild without a clear keeps its address.
    if (s_Classes == nullptr)
        s_Classes = QUORL_NEW(PhysicsScriptClasses, kMemScriptManager);
    s_Classes->clothSphereColliderPair = FindManagedClassByPath(kEngineAssembly, kEngineNamespace, "ClothSphereColliderPair");
    s_Classes->collision = FindManagedClassOrReport(kEngineAssembly, kEngineNamespace, "Collision");
    s_Classes->contactPoint = FindManagedClassByPath(kEngineAssembly, kEngineNamespace, "ContactPoint");
    s_Classes->controllerColliderHit = FindManagedClassOrReport(kEngineAssembly, kEngineNamespace, "ControllerColliderHit");
    s_Classes->raycastHit = FindManagedClassByPath(kEngineAssembly, kEngineNamespace, "RaycastHit");
}

void ClearPhysicsScriptClasses()
{
    QUORL_DELETE(s_Classes, kMemScriptManager);
    s_Classes = nullptr;
}

InstanceID InstanceIDOf(const Collider* collider) { return collider != nullptr ? collider->GetInstanceID() : kInstanceIDNone; }
}

const PhysicsScriptClasses& GetPhysicsScriptClasses()
{
    if (s_Classes == nullptr)
    {
        BuildPhysicsScriptClasses();
        RegisterScriptClassCacheCallbacks(&BuildPhysicsScriptClasses, &ClearPhysicsScriptClasses);
    }
    return *s_Classes;
}

ManagedObjectPtr ConvertCollisionToManaged(const CollisionRecord& record)
{
    const PhysicsScriptClasses& classes = GetPhysicsScriptClasses();
    // Both classes are needed, as the collision cannot be filled without its contact array.
    if (classes.collision == nullptr || classes.contactPoint == nullptr)
        return nullptr;
    // Delivered to side 1, the other side is side 0, and the reverse.
    const bool toSideOne = record.swappedSide == 1;
    const int other = toSideOne ? 0 : 1;
    ManagedArrayPtr contacts = NewManagedArray(classes.contactPoint, static_cast<int32_t>(record.points.size()));
    for (size_t i = 0; i < record.points.size(); ++i)
    {
        const CollisionContactPoint& source = record.points[i];
        // Written straight into the array's storage, with an element size of 36 bytes that must
        // match the managed struct's layout.
        ManagedContactPoint& point =
            *static_cast<ManagedContactPoint*>(ManagedArrayElementAddress(contacts, static_cast<int32_t>(i), sizeof(ManagedContactPoint)));
        point.point = source.point;
        point.separation = source.separation;
        // The record is stored from side 0. For side 1 a normal of (0, 1, 0) becomes (0, -1, 0),
        // and the two collider IDs below trade places.
        point.normal = toSideOne ? -source.normal : source.normal;
        point.thisColliderInstanceID = InstanceIDOf(toSideOne ? source.otherCollider : source.thisCollider);
        point.otherColliderInstanceID = InstanceIDOf(toSideOne ? source.thisCollider : source.otherCollider);
    }
    auto* collision = static_cast<ManagedCollision*>(NewManagedObject(classes.collision));
    if (collision == nullptr)
        return nullptr;
    collision->impulse = record.totalImpulse;
    // The result is the other side's velocity minus the receiver's own. With side 0 moving at (2,
    // 0, 0) and side 1 at rest, side 0 is told (-2, 0, 0) and side 1 (2, 0, 0).
    collision->relativeVelocity = toSideOne ? record.relativeVelocity : -record.relativeVelocity;
    collision->rigidbody = GetOrCreateManagedWrapper(record.bodies[other]);
    collision->collider = GetOrCreateManagedWrapper(record.colliders[other]);
    collision->contacts = contacts;
    return collision;
}
