/*
 * Looks up the systems that particles spawn into and drives the emission that follows living
 * particles. The lookups pack resolved references to the front of the caller's array, while
 * EmitBirth works from the parent's snapshots and passes each particle's carried fraction through
 * EmitSubEmitter.
 */
#include "Runtime/Particles/Modules/SubModule.h"

#include "Runtime/Particles/ParticleSystem.h"

int SubModule::GetSubEmitters(SubEmitterKind kind, ParticleSystem** out) const
{
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= kSubEmitterKindCount)
        return 0;
    int count = 0;
    // The caller's array needs room for kSubEmittersPerKind entries; those past the returned count
    // are not written.
    for (int slot = 0; slot < kSubEmittersPerKind; ++slot)
        if (ParticleSystem* system = subEmitters[k * kSubEmittersPerKind + slot].Get())
            out[count++] = system;
    return count;
}

int SubModule::CountSubEmitters(SubEmitterKind kind) const
{
    ParticleSystem* systems[kSubEmittersPerKind];
    return GetSubEmitters(kind, systems);
}

int SubModule::GetAllSubEmitters(ParticleSystem** out) const
{
    int count = 0;
    for (const PPtr<ParticleSystem>& reference : subEmitters)
        if (ParticleSystem* system = reference.Get())
            out[count++] = system;
    return count;
}

// A birth sub-emitter emits along its parent particle's life at its own rate, from its own start
// delay on and for its own duration; the particle's share of a particle carries over in its
// extra float array.
void SubModule::EmitBirth(ParticleSystem& parent, ParticleSystemParticles& particles, size_t first, size_t end, float dt)
{
    const dynamic_array<SubEmitterSnapshot>& snapshots = parent.GetState().subEmitterSnapshots[static_cast<int>(SubEmitterKind::Birth)];
    // Each snapshot needs its own extra float array for the remainder, so the loop stops at
    // whichever runs out first.
    for (size_t s = 0; s < snapshots.size() && static_cast<int>(s) < particles.extraFloatArrayCount; ++s)
    {
        const SubEmitterSnapshot& snapshot = snapshots[s];
        for (size_t j = first; j < end; ++j)
        {
            // Percent of life back to seconds: progress 25 with a lifetime of 2 (inverse 0.5)
            // gives an age of 0.5.
            const float age = particles.lifetimeProgress[j] * 0.01f / particles.inverseStartLifetime[j];
            const float tau = age - snapshot.startDelay;
            // Written as a negation so that a NaN tau is skipped too.
            if (!(tau >= 0.0f && tau < snapshot.duration))
                continue;
            EmissionAccumulator remainder{0.0f, particles.extraFloats[s][j]};
            parent.EmitSubEmitter(remainder, SubEmitterKind::Birth, static_cast<int>(s), particles, j, tau, dt, snapshot.duration);
            particles.extraFloats[s][j] = remainder.remainder;
        }
    }
}
