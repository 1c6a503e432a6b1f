/*
 * Clamps cycle length, start delay and speed in place.
 */
#include "Runtime/Particles/ParticleSystemMainSettings.h"

#include <algorithm>

void ParticleSystemMainSettings::Validate()
{
    // NaN settles on the lower bounds.
    lengthInSec = lengthInSec > 0.1f ? std::min(lengthInSec, 100000.0f) : 0.1f;
    // Only the scalar is clamped; the curve's keys aren't checked.
    startDelay.SetScalar(startDelay.GetScalar() > 0.0f ? startDelay.GetScalar() : 0.0f);
    speed = speed > 0.0f ? speed : 0.0f;
}
