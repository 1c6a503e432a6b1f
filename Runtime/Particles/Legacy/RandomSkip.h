#pragma once
#include <cstdint>

#include "Runtime/Particles/XorShift128.h"

// Leaves the generator where that many draws would leave it, in time logarithmic in the count: one
// step of the generator is linear over the bits of its state, so a run of steps is a power of that
// map, kept for every power of two.
void SkipRandomDraws(XorShift128& random, uint32_t draws);
