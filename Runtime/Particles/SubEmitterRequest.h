#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Modules/EmissionModule.h"

class ParticleSystem;

enum class SubEmitterKind : int32_t
{
    Birth = 0,
    Collision = 1,
    Death = 2,
};
inline constexpr int kSubEmitterKindCount = 3;
inline constexpr int kSubEmittersPerKind = 2;

// One emission a parent particle asks of a sub-emitter; made in the parent's update, carried out
// on the sub-emitter after it (or at once in a direct simulation).
struct SubEmitterEmitRequest
{
    float interval = 0.0f;
    float remainder = 0.0f;
    Vector3f position; // world space
    Vector3f velocity; // world space, animated velocity included
    int32_t type = 0;
    int32_t index = 0;
    int32_t count = 0;
    int32_t spreadCount = 0;
    float step = 0.0f;
    float cycleTime = 0.0f;
    float elapsed = 0.0f;
};

// What a parent's update job reads of one sub-emitter instead of the sub-emitter itself, which
// may be running a job of its own. The start values are filled for birth sub-emitters only.
struct SubEmitterSnapshot
{
    EmissionModule emission;
    float startLifetime = 0.0f;
    float startDelay = 0.0f;
    float duration = 0.0f; // the cycle length, or the largest float when it loops
    ParticleSystem* system = nullptr;
};
