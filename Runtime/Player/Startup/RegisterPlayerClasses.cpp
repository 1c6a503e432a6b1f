/*
 * Queues PlayerSettings, ResourceManager and PreloadData itself, then calls each area's own
 * function, with physics and animation compiled in only when the build has them. These calls only
 * fill the queue that ClassRegistry::InitializeAllClasses works through later, so their order does
 * not set the order of registration.
 */
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"

#include "QuorlModules.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Graphics/RegisterGraphicsClasses.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/Serialize/Resources/ResourceManager.h"
#include "Runtime/Serialize/Loading/PreloadData.h"
#if QUORL_WITH_ANIMATION
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#endif
#if QUORL_WITH_PHYSICS
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#endif

void RegisterPlayerClasses()
{
    // PlayerSettings names its callbacks itself: class record, former field names and graphics
    // initialisation, with null in the last place.
    ClassRegistry::QueueClassRegistration(PlayerSettings::kClassID, &PlayerSettings::InitClassRecord,
                                          &PlayerSettings::RegisterFormerFieldNames, &PlayerSettings::InitializeGraphics, nullptr);
    QueueClassRegistrationOf<ResourceManager>();
    QueueClassRegistrationOf<PreloadData>();
    RegisterCameraClasses();
    // The cameras hold the render loops' state, which only the render loops know how to make.
    InstallCameraRenderLoopState();
    RegisterMeshClasses();
    RegisterGraphicsClasses();
#if QUORL_WITH_PHYSICS
    RegisterPhysicsClasses();
#endif
#if QUORL_WITH_ANIMATION
    RegisterAnimationClasses();
    RegisterAnimatorClasses();
#endif
}
