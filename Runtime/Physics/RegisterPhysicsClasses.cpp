#include "Runtime/Physics/RegisterPhysicsClasses.h"

#include "Runtime/Physics/PhysicsManager.h"

void RegisterPhysicsClasses()
{
    ClassRegistry::QueueClassRegistration(PhysicsManager::kClassID, &PhysicsManager::InitClassRecord,
                                          &PhysicsManager::InitializeClass, nullptr, &PhysicsManager::CleanupClass);
}
