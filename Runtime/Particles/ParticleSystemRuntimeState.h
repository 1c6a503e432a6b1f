#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Modules/EmissionAccumulator.h"
#include "Runtime/Particles/WindZoneSnapshot.h"

// What a particle system keeps between frames besides its particles; never serialized.
struct ParticleSystemRuntimeState
{
    float pendingTime = 0.0f;
    float startDelayLeft = 0.0f;
    bool playing = false;
    bool stopped = true;
    bool stopEmitting = false;
    bool preUpdated = false;
    bool proceduralAllowed = true;
    bool settingsDirty = false;
    bool scalingChanged = false;
    bool culled = false;
    bool firstUpdate = true;
    double cullTime = 0.0;
    int32_t loopCount = 0;
    Matrix4x4f localToWorld = Matrix4x4f::Identity();
    Matrix4x4f worldToLocal = Matrix4x4f::Identity();
    Vector3f previousEmitterPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
    Vector3f emitterScale = Vector3f(1.0f, 1.0f, 1.0f);
    Vector3f boundsMin = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f boundsMax = Vector3f(0.0f, 0.0f, 0.0f);
    float cycleTime = 0.0f;
    EmissionAccumulator emissionAccumulator;
    // The wind zones of one update: counted before it, filled at its start, released after it.
    dynamic_array<WindZoneSnapshot> windZones;
    size_t windZoneCount = 0;
    float windTime = 0.0f;
};
