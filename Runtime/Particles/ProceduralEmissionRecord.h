#pragma once
#include <cstdint>

// One emission of a procedurally simulated system: from these the live particles are rebuilt in
// closed form instead of being stepped.
struct ProceduralEmissionRecord
{
    float cycleTime = 0.0f; // at emission
    float age = 0.0f;       // time passed since
    float remainder = 0.0f; // the spacing start of the spread particles
    float spacing = 0.0f;   // interval x step
    int32_t count = 0;
    int64_t spreadCount = 0;
};
