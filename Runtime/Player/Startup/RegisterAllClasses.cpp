/*
 * Queues the engine's classes with the class registry; InitializeEngine then has the registry
 * initialise them. The order of the calls matters where classes derive from each other, since a
 * base is queued before the classes built on it. Optional modules take part only when their build
 * switch is on, and the same switch guards their headers, so a build without a module does not
 * refer to its classes.
 */
#include "Runtime/Player/Startup/RegisterAllClasses.h"

#include "QuorlModules.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/Behaviour/RegisterBehaviourClasses.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"
#include "Runtime/Text/RegisterTextClasses.h"
#if QUORL_WITH_ANIMATION
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Director/DirectorPlayer.h"
#endif
#if QUORL_WITH_AUDIO
#include "Runtime/Audio/RegisterAudioClasses.h"
#endif
#if QUORL_WITH_NETWORKING
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"
#include "Runtime/Network/Connect/QuorlConnectSettings.h"
#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"
#endif
#if QUORL_WITH_PARTICLES
#include "Runtime/Particles/Legacy/LegacyParticlesModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#endif
#if QUORL_WITH_PHYSICS
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#endif

void RegisterAllClasses()
{
    // The object classes come first because the later groups build on them.
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterBehaviourClasses();
    // Script components derive from Behaviour, registered just above.
    ClassRegistry::QueueClassRegistration(MonoBehaviour::kClassID, &MonoBehaviour::InitClassRecord, &MonoBehaviour::InitializeClass, nullptr, &MonoBehaviour::CleanupClass);
    RegisterPlayerClasses();
#if QUORL_WITH_ANIMATION
    // The legacy Animation component and the director's player are Behaviours too.
    RegisterLegacyAnimationClasses();
    QueueClassRegistrationOf<DirectorPlayer>();
    // Queued directly with its own functions, like MonoBehaviour above, but the last argument is
    // null because no class cleanup function is given.
    ClassRegistry::QueueClassRegistration(Animator::kClassID, &Animator::InitClassRecord, &Animator::InitializeClass, nullptr, nullptr);
#endif
#if QUORL_WITH_AUDIO
    RegisterAudioClasses();
#endif
#if QUORL_WITH_PHYSICS
    RegisterPhysicsComponentClasses();
#endif
    // Outside the switches: cameras and meshes are registered in every build.
    RegisterCameraComponentClasses();
    RegisterMeshComponentClasses();
#if QUORL_WITH_NETWORKING
    RegisterNetworkClasses();
    // These two classes are queued one by one, next to the legacy network group, and share its
    // switch.
    QueueClassRegistrationOf<CloudWebServicesManager>();
    QueueClassRegistrationOf<QuorlConnectSettings>();
#endif
    RegisterShaderClasses();
    RegisterTextClasses();
#if QUORL_WITH_PARTICLES
    // Must stay below the camera and mesh groups, because particle rendering needs the renderer
    // base to be registered already.
    RegisterParticleClasses();
    // The legacy particle renderer derives from the renderer base, registered above.
    RegisterLegacyParticleClasses();
#endif
    // Asset bundles belong to no optional module, so the class is registered in every build.
    QueueClassRegistrationOf<AssetBundle>();
}
