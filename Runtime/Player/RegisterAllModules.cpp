#include "Runtime/Player/RegisterAllModules.h"

#include "Runtime/Animation/KinemoAnimation.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/GI/Enlighten/GIModule.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/Network/Connect/ConnectModule.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "Runtime/Particles/Legacy/LegacyParticlesModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Text/TextRenderingModule.h"

// The build's module order: animation, audio, cloud web services, particle systems, legacy
// particles, physics, text rendering, connect services, immediate-mode GUI, web requests. Each
// module adds its registration call here, in that order, as it joins the build.
void RegisterAllModules()
{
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
}
