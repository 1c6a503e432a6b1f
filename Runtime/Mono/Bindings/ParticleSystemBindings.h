#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ScriptingTypes.h"

// The managed ParticleSystem/MinMaxCurve as it crosses by reference: mode, curve multiplier, the
// two curve references, the two constants.
struct ScriptMinMaxCurve
{
    int32_t mode;
    float curveMultiplier;
    ManagedObjectPtr curveMin;
    ManagedObjectPtr curveMax;
    float constantMin;
    float constantMax;
};

// Native bodies of QuorlEngine.ParticleSystem's internal calls and its emission module's.
namespace ParticleSystemBindings
{
// A negative count becomes 0.
void SetMaxParticles(ManagedObjectPtr self, int32_t maxParticles);
// Constant rates (mode 0) and random rates between two constants (mode 3); a module without a
// live particle system raises NullReferenceException.
void SetEmissionRate(ManagedObjectPtr system, const ScriptMinMaxCurve* rate);
}

// The list of these bodies, added at engine initialisation.
InternalCallModule GetParticleSystemInternalCalls();
