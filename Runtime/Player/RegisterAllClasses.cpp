/*
 * Queues the engine's class registrations in an order where base classes come before the classes
 * derived from them. Most areas do this through a register function of their own, while a few
 * single classes are queued directly. A class added here must come after its base.
 */
#include "Runtime/Player/RegisterAllClasses.h"

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Director/DirectorPlayer.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"
#include "Runtime/Network/Connect/QuorlConnectSettings.h"
#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"
#include "Runtime/Objects/Behaviour/RegisterBehaviourClasses.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Particles/Legacy/LegacyParticlesModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Player/RegisterPlayerClasses.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"
#include "Runtime/Text/RegisterTextClasses.h"

void RegisterAllClasses()
{
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterBehaviourClasses();
    // Script components derive from Behaviour, registered just above.
    ClassRegistry::QueueClassRegistration(MonoBehaviour::kClassID, &MonoBehaviour::InitClassRecord, &MonoBehaviour::InitializeClass, nullptr, &MonoBehaviour::CleanupClass);
    // Also registers the camera, mesh, graphics, physics and animation groups that the component
    // calls further down build on.
    RegisterPlayerClasses();
    // The legacy Animation component and the director's player are Behaviours too.
    RegisterLegacyAnimationClasses();
    QueueClassRegistrationOf<DirectorPlayer>();
    // The two null arguments are the graphics set-up and clean-up hooks, which Animator does not
    // supply; PlayerSettings fills the first of them and MonoBehaviour the second.
    ClassRegistry::QueueClassRegistration(Animator::kClassID, &Animator::InitClassRecord, &Animator::InitializeClass, nullptr, nullptr);
    RegisterAudioClasses();
    // Physics, camera and mesh classes are registered in two steps: one group inside
    // RegisterPlayerClasses, the component group here, after the Behaviour classes.
    RegisterPhysicsComponentClasses();
    RegisterCameraComponentClasses();
    RegisterMeshComponentClasses();
    RegisterNetworkClasses();
    QueueClassRegistrationOf<CloudWebServicesManager>();
    QueueClassRegistrationOf<QuorlConnectSettings>();
    RegisterShaderClasses();
    RegisterTextClasses();
    RegisterParticleClasses();
    // The legacy particle renderer derives from the renderer base, registered above.
    RegisterLegacyParticleClasses();
    QueueClassRegistrationOf<AssetBundle>();
}
