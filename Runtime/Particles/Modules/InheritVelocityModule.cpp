/*
 * Adds a scaled share of the emitter's velocity to world-space particles. In initial mode a
 * constant scale is applied once to the velocity by ApplyAtBirth, while a curve only has the birth
 * velocity stored there for UpdateRange to scale by age. In current mode ApplyAtBirth does nothing
 * and UpdateRange reads the emitter velocity from the state.
 */
#include "Runtime/Particles/Modules/InheritVelocityModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/XorShift128.h"

InheritVelocityModule::InheritVelocityModule() : ParticleSystemModule(false)
{
    m_Curve.SetScalar(0.0f);
}

bool InheritVelocityModule::NeedsEmitterVelocityArrays() const
{
    return GetEnabled() && !IsCurrentMode() && VariesOverLifetime();
}

void InheritVelocityModule::ApplyAtBirth(const ParticleSystemMainSettings& settings, const Vector3f& emitterVelocity,
                                         ParticleSystemParticles& particles, size_t first, size_t end, float cycleTime) const
{
    if (settings.moveWithTransform || IsCurrentMode())
        return;
    if (VariesOverLifetime())
    {
        // The arrays exist only when the container was set up with them; without them UpdateRange
        // skips these particles too.
        if (particles.hasEmitterVelocity)
            for (int axis = 0; axis < 3; ++axis)
                std::fill(particles.emitterVelocity[axis].begin() + first, particles.emitterVelocity[axis].begin() + end, emitterVelocity[axis]);
        return;
    }
    // At birth the curve is read at the cycle position, not at the particle's age: 2.5 seconds
    // into a 5 second cycle gives 0.5.
    const float t = cycleTime / settings.lengthInSec;
    for (size_t i = first; i < end; ++i)
    {
        const float scale = m_Curve.Evaluate(t, RandomFromSeed(particles.randomSeed[i], kBlendStream));
        particles.SetVelocity(i, particles.GetVelocity(i) + emitterVelocity * scale);
    }
}

void InheritVelocityModule::UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                                        ParticleSystemParticles& particles, size_t first, size_t end) const
{
    if (settings.moveWithTransform)
        return;
    const bool current = IsCurrentMode();
    // A scale that does not vary was already added at birth, and applying it here would count it
    // again.
    if (!current && (!VariesOverLifetime() || !particles.hasEmitterVelocity))
        return;
    const bool blended = BlendsTwoForms(m_Curve);
    for (size_t i = first; i < end; ++i)
    {
        // Seeded by the particle, so its blend stays the same from step to step.
        const float r = blended ? RandomFromSeed(particles.randomSeed[i], kBlendStream) : 0.0f;
        const float scale = m_Curve.EvaluateFast(particles.lifetimeProgress[i] * 0.01f, r);
        const Vector3f inherited = current ? state.emitterVelocity
                                           : Vector3f(particles.emitterVelocity[0][i], particles.emitterVelocity[1][i], particles.emitterVelocity[2][i]);
        // InitialModule::UpdateRange zeroes animatedVelocity each step, so this must run after it;
        // the share is then set afresh and does not build up.
        for (int axis = 0; axis < 3; ++axis)
            particles.animatedVelocity[axis][i] += inherited[axis] * scale;
    }
}
