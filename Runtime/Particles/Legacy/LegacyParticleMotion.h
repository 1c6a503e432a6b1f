#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

// What one animator pass does to every live particle, worked out once per pass.
struct LegacyAnimationStep
{
    float dt;
    Vector3f axis;
    float damp;
    float growth;
    Vector3f forceStep;
    Vector3f randomStep;
    bool animateColor;
    // Packed colours, birth colour last: energy / startEnergy counts up the ramp.
    uint32_t keys[5];
};

struct LegacyBounds
{
    Vector3f min;
    Vector3f max;
};

// The random pushes of a run of particles, one drawn float per axis and particle.
struct LegacyParticlePushes
{
    static constexpr size_t kCapacity = 256;
    float x[kCapacity];
    float y[kCapacity];
    float z[kCapacity];
};

// Colours, accelerates, damps, pushes, turns, moves and grows live particles and widens the bounds
// over their new positions; particle j takes pushes j (kPushes only). Without a random force the
// pushes add nothing, and without a rotation axis the turn adds nothing (to finite velocities):
// kPushes and kTurns leave them out. Four particles go at a time where the processor has
// four-wide float registers, with results equal to one at a time (bounds up to the sign of a
// zero).
template<bool kPushes, bool kTurns>
void MoveLegacyParticles(const LegacyAnimationStep& step, LegacyParticle* data, size_t count, const LegacyParticlePushes* pushes,
                         LegacyBounds& bounds);

// The packed 8-bit blend of two colour keys: weight 0 keeps from, 256 would reach to.
uint32_t LerpPackedLegacyColor(uint32_t from, uint32_t to, uint32_t weight);
