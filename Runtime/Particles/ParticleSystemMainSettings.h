#pragma once
#include <cstdint>

#include "Runtime/Particles/Curves/MinMaxCurve.h"

// The serialized main settings of a particle system.
struct ParticleSystemMainSettings
{
    enum ScalingMode : int32_t
    {
        kScalingHierarchy = 0, // the emitter matrix carries the whole hierarchy's scale
        kScalingLocal = 1,     // only the Transform's local scale
        kScalingShape = 2,     // no scale in the matrix; the scale shapes the emitter only
    };

    ParticleSystemMainSettings() { startDelay.SetScalar(0.0f); }

    // lengthInSec in [0.1, 100000], startDelay and speed at least 0.
    void Validate();

    MinMaxCurve startDelay;
    float lengthInSec = 5.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;
    int32_t scalingMode = kScalingLocal;
};
