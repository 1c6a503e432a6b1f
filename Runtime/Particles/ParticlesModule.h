#pragma once
#include "Runtime/Objects/IParticleSystem.h"

// The particle module: completes the update jobs for the rest of the engine.
class ParticlesModule : public IParticleSystem
{
public:
    void SyncJobs() override;
};

// Adds the module's creation (engine initialisation) and release (engine cleanup) to the module
// lifecycle callbacks, and its internal calls.
void RegisterParticlesModule();
// Queues the ParticleSystem class, whose static initialisation creates the manager and installs
// the player-loop hooks.
void RegisterParticleClasses();
