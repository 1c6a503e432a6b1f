#pragma once

// 1 / x for x above 1e-5; 1 otherwise (zero, negative, tiny and NaN), so a frame's movement can be
// turned into a velocity without dividing by a vanishing delta time.
inline float ReciprocalOrOne(float x)
{
    return x > 0.00001f ? 1.0f / x : 1.0f;
}
