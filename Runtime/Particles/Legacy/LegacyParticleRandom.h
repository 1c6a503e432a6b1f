#pragma once
#include "Runtime/Particles/XorShift128.h"

// The three generators of the legacy particle components: emission rates (seed 5), every start
// value of ellipsoid particles (seed 3) and the animator's random force (seed 2). Each is seeded at
// program start and again at the end of every scene load, so a scene plays the same each time.
XorShift128& GetLegacyEmitterRandom();
XorShift128& GetEllipsoidEmitterRandom();
XorShift128& GetParticleAnimatorRandom();

void ResetLegacyEmitterRandom();
void ResetEllipsoidEmitterRandom();
void ResetParticleAnimatorRandom();
