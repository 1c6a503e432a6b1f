/*
 * Queues the player settings, the resource and preload classes, and then the class groups of the
 * camera, mesh, graphics, physics and animation areas. RegisterAllClasses calls it after the
 * behaviour classes and before the component groups.
 */
#include "Runtime/Player/RegisterPlayerClasses.h"

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Graphics/RegisterGraphicsClasses.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Serialize/Resources/ResourceManager.h"
#include "Runtime/Serialize/Loading/PreloadData.h"

void RegisterPlayerClasses()
{
    // PlayerSettings is queued by hand because its third argument registers former field names
    // instead of a general class initializer.
    ClassRegistry::QueueClassRegistration(PlayerSettings::kClassID, &PlayerSettings::InitClassRecord,
                                          &PlayerSettings::RegisterFormerFieldNames, &PlayerSettings::InitializeGraphics, nullptr);
    QueueClassRegistrationOf<ResourceManager>();
    QueueClassRegistrationOf<PreloadData>();
    RegisterCameraClasses();
    RegisterMeshClasses();
    RegisterGraphicsClasses();
    RegisterPhysicsClasses();
    RegisterAnimationClasses();
    RegisterAnimatorClasses();
}
