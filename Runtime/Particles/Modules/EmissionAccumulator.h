#pragma once

// The fractional emission carried from step to step of one playback.
struct EmissionAccumulator
{
    // 1 / the particles due from the rate in the last step (1 below 1e-4): spreads the birth
    // times of that step's particles.
    float interval = 0.0f;
    // The fractional particle carried to the next step, in [0, 1).
    float remainder = 0.0f;
};
