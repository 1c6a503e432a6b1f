#include "Runtime/Objects/ModuleInterfaces.h"

// Written on the main thread during engine initialisation and cleanup, read-only in between.

static IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
static IAnimation* s_KinemoAnimationModule = nullptr;
static IEnlighten* s_EnlightenRuntimeManager = nullptr;
static IIMGUI* s_IMGUIModule = nullptr;
static IPhysics* s_PhysicsModule = nullptr;
static TextRendering::ITextRendering* s_TextRenderingModule = nullptr;
static IRaycast* s_PhysicsRaycastInterface = nullptr;
static IAudio* s_AudioModule = nullptr;
static IParticleSystem* s_ParticlesModule = nullptr;
static IWebRequest* s_WebRequestModule = nullptr;

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProvider;
}

void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    s_AnimationStateNetworkProvider = provider;
}

IAnimation* GetKinemoAnimationModule()
{
    return s_KinemoAnimationModule;
}

void SetKinemoAnimationModule(IAnimation* module)
{
    s_KinemoAnimationModule = module;
}

IEnlighten* GetEnlightenRuntimeManager()
{
    return s_EnlightenRuntimeManager;
}

void SetEnlightenRuntimeManager(IEnlighten* module)
{
    s_EnlightenRuntimeManager = module;
}

IIMGUI* GetIMGUIModule()
{
    return s_IMGUIModule;
}

void SetIMGUIModule(IIMGUI* module)
{
    s_IMGUIModule = module;
}

IPhysics* GetPhysicsModule()
{
    return s_PhysicsModule;
}

void SetPhysicsModule(IPhysics* module)
{
    s_PhysicsModule = module;
}

TextRendering::ITextRendering* GetTextRenderingModule()
{
    return s_TextRenderingModule;
}

void SetTextRenderingModule(TextRendering::ITextRendering* module)
{
    s_TextRenderingModule = module;
}

IRaycast* GetPhysicsRaycastInterface()
{
    return s_PhysicsRaycastInterface;
}

void SetPhysicsRaycastInterface(IRaycast* raycast)
{
    s_PhysicsRaycastInterface = raycast;
}

IAudio* GetAudioModule()
{
    return s_AudioModule;
}

void SetAudioModule(IAudio* module)
{
    s_AudioModule = module;
}

IParticleSystem* GetParticlesModule()
{
    return s_ParticlesModule;
}

void SetParticlesModule(IParticleSystem* module)
{
    s_ParticlesModule = module;
}

IWebRequest* GetWebRequestModule()
{
    return s_WebRequestModule;
}

void SetWebRequestModule(IWebRequest* module)
{
    s_WebRequestModule = module;
}
