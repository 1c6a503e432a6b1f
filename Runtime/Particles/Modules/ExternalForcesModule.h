#pragma once
#include <cstddef>

#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemMainSettings;
struct ParticleSystemRuntimeState;

// The scene's wind zones push the particles: directional zones everywhere, spherical zones with a
// quadratic fall-off inside their radius. The zones are read once per update into a flat snapshot
// in the runtime state, so the particle loops touch neither the zone list nor the transforms.
class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    // Main thread, before the update: the zone count and the wind time.
    void PrepareZones(const ParticleSystemMainSettings& settings, ParticleSystemRuntimeState& state) const;
    // Update job, before any particle moves: one record per zone, at most the prepared count.
    void FillZones(const ParticleSystemMainSettings& settings, ParticleSystemRuntimeState& state) const;
    // Adds every zone's push over dt to the velocity of particles [first, end).
    void UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                     size_t first, size_t end, float dt) const;
    // Main thread, after the update.
    static void ReleaseZones(ParticleSystemRuntimeState& state);

    float multiplier = 1.0f;

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};
