#pragma once

// The particle module as the core sees it (GetParticlesModule answers null when particles are
// not part of the build).
class IParticleSystem
{
public:
    // Completes the particle update jobs of the frame.
    virtual void SyncJobs() = 0;

protected:
    ~IParticleSystem() = default;
};
