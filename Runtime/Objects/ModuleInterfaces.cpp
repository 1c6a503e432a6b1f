/*
 * Keeps one global pointer per module interface in a variable template, with a plain getter and
 * setter for each. The interface type alone selects the slot, so registering one module cannot
 * disturb another. Setters replace the pointer without locking or deleting the previous object, so
 * lifetime stays with whoever registered it.
 */
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
// One slot per interface: written on the main thread during engine initialisation and cleanup,
// read-only in between.
template<class Interface>
Interface* s_Slot = nullptr;
}

// Getter and setter must name the same template argument; a mismatch would read a different slot
// from the one written.
IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider() { return s_Slot<IAnimationStateNetworkProvider>; }
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider) { s_Slot<IAnimationStateNetworkProvider> = provider; }
IAnimation* GetKinemoAnimationModule() { return s_Slot<IAnimation>; }
void SetKinemoAnimationModule(IAnimation* module) { s_Slot<IAnimation> = module; }
IEnlighten* GetEnlightenRuntimeManager() { return s_Slot<IEnlighten>; }
void SetEnlightenRuntimeManager(IEnlighten* module) { s_Slot<IEnlighten> = module; }
IIMGUI* GetIMGUIModule() { return s_Slot<IIMGUI>; }
void SetIMGUIModule(IIMGUI* module) { s_Slot<IIMGUI> = module; }
IPhysics* GetPhysicsModule() { return s_Slot<IPhysics>; }
void SetPhysicsModule(IPhysics* module) { s_Slot<IPhysics> = module; }
TextRendering::ITextRendering* GetTextRenderingModule() { return s_Slot<TextRendering::ITextRendering>; }
void SetTextRenderingModule(TextRendering::ITextRendering* module) { s_Slot<TextRendering::ITextRendering> = module; }
// Raycasts have a slot apart from IPhysics, so setting the physics module does not make this
// getter return anything.
IRaycast* GetPhysicsRaycastInterface() { return s_Slot<IRaycast>; }
void SetPhysicsRaycastInterface(IRaycast* raycast) { s_Slot<IRaycast> = raycast; }
IAudio* GetAudioModule() { return s_Slot<IAudio>; }
void SetAudioModule(IAudio* module) { s_Slot<IAudio> = module; }
IParticleSystem* GetParticlesModule() { return s_Slot<IParticleSystem>; }
void SetParticlesModule(IParticleSystem* module) { s_Slot<IParticleSystem> = module; }
IWebRequest* GetWebRequestModule() { return s_Slot<IWebRequest>; }
void SetWebRequestModule(IWebRequest* module) { s_Slot<IWebRequest> = module; }
