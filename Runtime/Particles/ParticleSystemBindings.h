#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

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

class MinMaxCurve;

// Native bodies of QuorlEngine.ParticleSystem's internal calls and its emission module's. Both
// complete the running particle jobs before they write.
namespace ParticleSystemBindings
{
// The native curve of a managed one: a constant is the scalar over unit curves, a curve is copied
// under the multiplier (a missing curve is the single key 1), two constants are single keys scaled
// by the larger of them (at least 0.001). A mode outside 0-2 is read as two constants.
void ManagedMinMaxCurveToNative(const ScriptMinMaxCurve& managed, MinMaxCurve& native);
// A negative count becomes 0: the count sizes the particle arrays.
void SetMaxParticles(ManagedObjectPtr self, int32_t maxParticles);
// A module without a particle system raises NullReferenceException with the module message.
void SetEmissionRate(ManagedObjectPtr system, const ScriptMinMaxCurve* rate);
}

// The list of these bodies, added at engine initialisation.
InternalCallModule GetParticleSystemInternalCalls();
