/*
 * Passes class ids and pointers to class functions to the class registry in two separate groups,
 * so the manager can be queued without the components. No class function is called directly here;
 * the registry receives the pointers.
 */
#include "Runtime/Physics/RegisterPhysicsClasses.h"

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

void RegisterPhysicsClasses()
{
    // Rigidbody, Collider and MeshCollider pass null where the manager passes its clean-up
    // function.
    ClassRegistry::QueueClassRegistration(PhysicsManager::kClassID, &PhysicsManager::InitClassRecord,
                                          &PhysicsManager::InitializeClass, nullptr, &PhysicsManager::CleanupClass);
}

void RegisterPhysicsComponentClasses()
{
    ClassRegistry::QueueClassRegistration(Rigidbody::kClassID, &Rigidbody::InitClassRecord, &Rigidbody::InitializeClass, nullptr, nullptr);
    ClassRegistry::QueueClassRegistration(Collider::kClassID, &Collider::InitClassRecord, &Collider::InitializeClass, nullptr, nullptr);
    QueueClassRegistrationOf<BoxCollider>();
    QueueClassRegistrationOf<CapsuleCollider>();
    ClassRegistry::QueueClassRegistration(MeshCollider::kClassID, &MeshCollider::InitClassRecord, &MeshCollider::InitializeClass, nullptr, nullptr);
}
