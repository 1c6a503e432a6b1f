#pragma once

// The per-step weight that, applied n times, moves a value as far as weight a does at once:
// 1 - (1 - a)^(1/n), for a in [0, 1). n <= 0 gives 1. A fast approximation (within 5e-3), since
// the mixer runtime asks for it per parameter and frame.
float SmoothingWeight(float a, float n);
