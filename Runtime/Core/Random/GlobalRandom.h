#pragma once
#include "Runtime/Core/Random/RandomState.h"

// The process-wide generator state, seeded from the clock during static initialisation.
RandomState& GetGlobalRandom();
void SeedGlobalRandomFromClock();
