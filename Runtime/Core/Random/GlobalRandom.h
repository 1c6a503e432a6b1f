#pragma once
#include <cstdint>

#include "Runtime/Core/Random/RandomState.h"

// The process-wide generator state (the script Random's), seeded from the clock during static
// initialisation; a run that must repeat seeds it itself.
RandomState& GetGlobalRandom();
void SeedGlobalRandomFromClock();
void SeedGlobalRandom(uint32_t seed);
