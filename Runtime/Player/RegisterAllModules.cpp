#include "Runtime/Player/RegisterAllModules.h"

#include "Runtime/Animator/KinemoAnimation.h"
#include "Runtime/Animator/AnimatorModule.h"
#include "Runtime/AssetBundles/AssetBundlesModule.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/GI/Enlighten/GIModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/Meshes/MeshesModule.h"
#include "Runtime/Network/Connect/ConnectModule.h"
#include "Runtime/Network/Legacy/LegacyNetworkModule.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "Runtime/Particles/Legacy/LegacyParticlesModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/RenderLoops/RenderLoopsModule.h"
#include "Runtime/SceneManager/SceneManagerModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Social/SocialModule.h"
#include "Runtime/Text/TextRenderingModule.h"

// First the areas every build has, bottom layer first, which add only their internal calls; then
// the build's module order: animation, audio, cloud web services, particle systems, legacy
// particles, physics, text rendering, connect services, immediate-mode GUI, web requests, and the
// modules whose scripts reach only their bindings (animator, Game Center, legacy networking). Each
// module adds its registration call here, in that order, as it joins the build.
void RegisterAllModules()
{
    RegisterAssetBundlesModule();
    RegisterSceneManagerModule();
    RegisterShadersModule();
    RegisterGraphicsModule();
    RegisterMeshesModule();
    RegisterCameraModule();
    RegisterRenderLoopsModule();
    RegisterPlayerModule();
    RegisterAnimationModule();
    RegisterAudioModule();
    RegisterGIModule();
    RegisterParticlesModule();
    RegisterLegacyParticlesModule();
    RegisterPhysicsModule();
    RegisterTextRenderingModule();
    RegisterConnectModule();
    RegisterIMGUIModule();
    WebRequestSystem::RegisterModule();
    RegisterAnimatorModule();
    RegisterSocialModule();
    RegisterLegacyNetworkModule();
}
