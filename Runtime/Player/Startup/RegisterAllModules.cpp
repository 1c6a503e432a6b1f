#include "Runtime/Player/Startup/RegisterAllModules.h"

#include "QuorlModules.h"
#include "Runtime/AssetBundles/AssetBundlesModule.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Meshes/MeshesModule.h"
#include "Runtime/Player/Startup/OptionalModuleCalls.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/RenderLoops/RenderLoopsModule.h"
#include "Runtime/SceneManager/SceneManagerModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Social/SocialModule.h"
#include "Runtime/Text/TextRenderingModule.h"
#if QUORL_WITH_ANIMATION
#include "Runtime/Animator/AnimatorModule.h"
#include "Runtime/Animator/KinemoAnimation.h"
#endif
#if QUORL_WITH_AUDIO
#include "Runtime/Audio/AudioModule.h"
#endif
#if QUORL_WITH_GI
#include "Runtime/GI/Enlighten/GIModule.h"
#endif
#if QUORL_WITH_GUI
#include "Runtime/IMGUI/IMGUIModule.h"
#endif
#if QUORL_WITH_NETWORKING
#include "Runtime/Network/Connect/ConnectModule.h"
#include "Runtime/Network/Legacy/LegacyNetworkModule.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#endif
#if QUORL_WITH_PARTICLES
#include "Runtime/Particles/Legacy/LegacyParticlesModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#endif
#if QUORL_WITH_PHYSICS
#include "Runtime/Physics/PhysicsModule.h"
#endif

// First the areas every build has, bottom layer first, which add only their internal calls; then
// the build's module order: animation, audio, cloud web services, particle systems, legacy
// particles, physics, text rendering, connect services, immediate-mode GUI, web requests, and the
// modules whose scripts reach only their bindings (animator, Game Center, legacy networking). Each
// module adds its registration call here, in that order, as it joins the build; an optional module
// the build leaves out (QuorlModules.h) adds nothing but the reason its calls have no body.
void RegisterAllModules()
{
    ExplainCallsOfLeftOutModules();
    RegisterAssetBundlesModule();
    RegisterSceneManagerModule();
    RegisterShadersModule();
    RegisterGraphicsModule();
    RegisterMeshesModule();
    RegisterCameraModule();
    RegisterRenderLoopsModule();
    RegisterPlayerModule();
#if QUORL_WITH_ANIMATION
    RegisterAnimationModule();
#endif
#if QUORL_WITH_AUDIO
    RegisterAudioModule();
#endif
#if QUORL_WITH_GI
    RegisterGIModule();
#endif
#if QUORL_WITH_PARTICLES
    RegisterParticlesModule();
    RegisterLegacyParticlesModule();
#endif
#if QUORL_WITH_PHYSICS
    RegisterPhysicsModule();
#endif
    RegisterTextRenderingModule();
#if QUORL_WITH_NETWORKING
    RegisterConnectModule();
#endif
#if QUORL_WITH_GUI
    RegisterIMGUIModule();
#endif
#if QUORL_WITH_NETWORKING
    WebRequestSystem::RegisterModule();
#endif
#if QUORL_WITH_ANIMATION
    RegisterAnimatorModule();
#endif
    RegisterSocialModule();
#if QUORL_WITH_NETWORKING
    RegisterLegacyNetworkModule();
#endif
}
