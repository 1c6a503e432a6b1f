#include "Runtime/Particles/Legacy/LegacyParticlesModule.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/LegacyParticleRandom.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
void NothingToDo()
{
}

void InitializeParticleEmitterClass()
{
    GlobalCallbacks::Get().sceneLoadCompleted.Register(&ResetLegacyEmitterRandom);
}

void CleanupParticleEmitterClass()
{
    GlobalCallbacks::Get().sceneLoadCompleted.Unregister(&ResetLegacyEmitterRandom);
}
}

void InstallLegacyParticleHooks()
{
    GetPlayerLoopCallbacks().LegacyParticlesUpdate = &UpdateLegacyParticleEmitters;
    GlobalCallbacks::Get().postLoadUpdate.Register(&UpdateLegacyParticleEmitters);
}

namespace
{
// The hooks leave with the engine, so that a later start in the process updates the emitters once
// per frame.
void RemoveLegacyParticleHooks()
{
    void (*const update)() = &UpdateLegacyParticleEmitters;
    if (GetPlayerLoopCallbacks().LegacyParticlesUpdate == update)
        GetPlayerLoopCallbacks().LegacyParticlesUpdate = nullptr;
    GlobalCallbacks::Get().postLoadUpdate.Unregister(update);
}
}

void RegisterLegacyParticlesModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&InstallLegacyParticleHooks);
    callbacks.secondInitialize.Register(&NothingToDo);
    callbacks.cleanup.Register(&RemoveLegacyParticleHooks);
}

void RegisterLegacyParticleClasses()
{
    ClassRegistry::QueueClassRegistration(ParticleEmitter::kClassID, &ParticleEmitter::InitClassRecord, &InitializeParticleEmitterClass,
                                          nullptr, &CleanupParticleEmitterClass);
    ClassRegistry::QueueClassRegistration(EllipsoidParticleEmitter::kClassID, &EllipsoidParticleEmitter::InitClassRecord,
                                          &EllipsoidParticleEmitter::InitializeClass, nullptr, &EllipsoidParticleEmitter::CleanupClass);
    ClassRegistry::QueueClassRegistration(ParticleAnimator::kClassID, &ParticleAnimator::InitClassRecord, &ParticleAnimator::InitializeClass,
                                          nullptr, &ParticleAnimator::CleanupClass);
    ClassRegistry::QueueClassRegistration(ParticleRenderer::kClassID, &ParticleRenderer::InitClassRecord, nullptr, nullptr, nullptr);
}
