#pragma once

// The interfaces through which the core reaches optional modules. Each module defines its own;
// until its module registers, a slot is null and callers skip the module's work.
class IAnimationStateNetworkProvider;
class IAnimation;
class IEnlighten;
class IIMGUI;
class IPhysics;
class IRaycast;
class IAudio;
class IParticleSystem;
class IWebRequest;
namespace TextRendering { class ITextRendering; }

// Slots no module of this build fills; their getters always answer null.
class IPauseAndLightingListener;
class IPhysics2D;
class ITerrainModule;
class IOcclusionCulling;
class IFrameGate;
class IVRModule;

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider();
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
IAnimation* GetKinemoAnimationModule();
void SetKinemoAnimationModule(IAnimation* module);
IEnlighten* GetEnlightenRuntimeManager();
void SetEnlightenRuntimeManager(IEnlighten* module);
IIMGUI* GetIMGUIModule();
void SetIMGUIModule(IIMGUI* module);
IPhysics* GetPhysicsModule();
void SetPhysicsModule(IPhysics* module);
TextRendering::ITextRendering* GetTextRenderingModule();
void SetTextRenderingModule(TextRendering::ITextRendering* module);
IRaycast* GetPhysicsRaycastInterface();
void SetPhysicsRaycastInterface(IRaycast* raycast);
IAudio* GetAudioModule();
void SetAudioModule(IAudio* module);
IParticleSystem* GetParticlesModule();
void SetParticlesModule(IParticleSystem* module);
IWebRequest* GetWebRequestModule();
void SetWebRequestModule(IWebRequest* module);

inline IPauseAndLightingListener* GetPauseAndLightingListener() { return nullptr; }
inline IPhysics2D* GetPhysics2DModule() { return nullptr; }
inline ITerrainModule* GetTerrainModule() { return nullptr; }
inline IOcclusionCulling* GetOcclusionCullingModule() { return nullptr; }
inline IFrameGate* GetFrameGateModule() { return nullptr; }
inline IVRModule* GetVRModule() { return nullptr; }
