/*
 * Connects the particle code to the engine's start-up, frame loop, scene loading and shutdown. The
 * two Register functions are the entry points: one hooks the creation and deletion of the module
 * object, the other queues both particle classes with their set-up and clean-up functions. Class
 * set-up then installs the begin and end callbacks that step the systems through the manager,
 * along with the scene-load and geometry hooks. Class clean-up unregisters those last two.
 */
#include "Runtime/Particles/ParticlesModule.h"

#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemBindings.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticleSystemPropertyBinding.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
void CreateParticlesModule()
{
    SetParticlesModule(QUORL_NEW(ParticlesModule, kMemParticles));
}

void SecondInitializeParticlesModule()
{
}

void DestroyParticlesModule()
{
    // Uses the same memory label as the creation. The global pointer is cleared afterwards, so
    // later callers find null and not a deleted module.
    QUORL_DELETE(static_cast<ParticlesModule*>(GetParticlesModule()), kMemParticles);
    SetParticlesModule(nullptr);
}

// Without a time manager the systems are updated with a time of 0; without a particle manager
// nothing happens.
void UpdateAllParticleSystems()
{
    ParticleSystemManager* manager = GetParticleSystemManager();
    TimeManager* time = TimeManager::Get();
    if (manager != nullptr)
        manager->UpdateAll(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void EndUpdateAllParticleSystems()
{
    if (ParticleSystemManager* manager = GetParticleSystemManager())
        manager->EndUpdateAll();
}

// A loaded scene's systems take their first step at once.
void UpdateParticleSystemsAfterSceneLoad()
{
    // Begin and end run back to back here, without the rest of the frame between them.
    UpdateAllParticleSystems();
    EndUpdateAllParticleSystems();
}

void InitializeParticleSystemClass()
{
    ParticleSystem::InitializeClass();
    ParticleSystemPropertyBinding::Install();
    PlayerLoopCallbacks& callbacks = GetPlayerLoopCallbacks();
    callbacks.ParticlesBeginUpdate = &UpdateAllParticleSystems;
    callbacks.ParticlesEndUpdate = &EndUpdateAllParticleSystems;
    GlobalCallbacks::Get().sceneLoadCompleted.Register(&UpdateParticleSystemsAfterSceneLoad);
}

// Cameras hand their visible particle renderers over after culling.
void InitializeParticleSystemRendererClass()
{
    ParticleSystemRenderer::InitializeClass();
    RendererScene::GetRendererTypeCallbacks(kRendererTypeParticleSystem).Register(&ParticleSystemRenderer::PrepareParticleGeometry);
}

void CleanupParticleSystemRendererClass()
{
    // Has to name the same function that was registered at set-up.
    RendererScene::GetRendererTypeCallbacks(kRendererTypeParticleSystem).Unregister(&ParticleSystemRenderer::PrepareParticleGeometry);
}

void CleanupParticleSystemClass()
{
    // The scene-load hook goes first, so no scene load can start an update once the class is torn
    // down.
    GlobalCallbacks::Get().sceneLoadCompleted.Unregister(&UpdateParticleSystemsAfterSceneLoad);
    ParticleSystemPropertyBinding::Uninstall();
    ParticleSystem::CleanupClass();
}
}

void ParticlesModule::SyncJobs()
{
    SyncParticleJobs(true);
}

void RegisterParticlesModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&CreateParticlesModule);
    callbacks.secondInitialize.Register(&SecondInitializeParticlesModule);
    callbacks.cleanup.Register(&DestroyParticlesModule);
    AddInternalCallModule(GetParticleSystemInternalCalls());
}

void RegisterParticleClasses()
{
    // Only queues the class; the set-up function passed here runs later.
    ClassRegistry::QueueClassRegistration(ParticleSystem::kClassID, &ParticleSystem::InitClassRecord, &InitializeParticleSystemClass,
                                          nullptr, &CleanupParticleSystemClass);
    ClassRegistry::QueueClassRegistration(ParticleSystemRenderer::kClassID, &ParticleSystemRenderer::InitClassRecord,
                                          &InitializeParticleSystemRendererClass, nullptr, &CleanupParticleSystemRendererClass);
}
