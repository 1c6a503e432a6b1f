/*
 * Lets scripts set a particle system's particle limit and emission rate, and lists both bodies
 * under their managed names for registration. A rate is read in place from managed memory, so the
 * struct must match the managed layout. Only the two constant modes are turned into a native
 * curve; another mode is logged and leaves the rate alone.
 */
#include "Runtime/Mono/Bindings/ParticleSystemBindings.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Particles/ParticleSystem.h"

// With 8-byte references the sum is 4 + 4 + 8 + 8 + 4 + 4 = 32; with 4-byte ones it would be 24
// and the build would stop here.
static_assert(sizeof(ScriptMinMaxCurve) == 32, "the managed MinMaxCurve's layout");

namespace
{
ParticleSystem& ModuleOwner(ManagedObjectPtr system)
{
    Object* native = GetWrapperNativePtr(system);
    if (native == nullptr)
        ThrowManagedNullReference("Do not create your own module instances, get them from a ParticleSystem instance");
    // The cast does not check the class, so callers must pass a ParticleSystem's wrapper.
    return *static_cast<ParticleSystem*>(native);
}

// The native curve of a managed one made of constants: a constant is the curve's scalar; two
// constants are flat curves under a unit scalar.
void AssignConstants(MinMaxCurve& curve, const ScriptMinMaxCurve& rate)
{
    if (rate.mode == MinMaxCurve::kConstant)
    {
        curve.SetMode(MinMaxCurve::kConstant);
        // A single constant travels in constantMax; constantMin is ignored in this mode.
        curve.SetScalar(rate.constantMax);
        return;
    }
    TwoSegmentCurve unused;
    MinMaxCurve::SetFlatCurve(curve.GetMinCurve(), unused, rate.constantMin);
    MinMaxCurve::SetFlatCurve(curve.GetMaxCurve(), unused, rate.constantMax);
    // Resets a scalar left by an earlier constant rate. Constants 5 and 10 must stay 5 and 10; an
    // old scalar of 10 would scale them to 50 and 100.
    curve.SetScalar(1.0f);
    curve.SetMode(MinMaxCurve::kRandomBetweenConstants);
}
}

namespace ParticleSystemBindings
{
void SetMaxParticles(ManagedObjectPtr self, int32_t maxParticles)
{
    GetNativeObjectOrThrow<ParticleSystem>(self)->GetInitialModule().maxNumParticles = std::max(maxParticles, 0);
}

void SetEmissionRate(ManagedObjectPtr system, const ScriptMinMaxCurve* rate)
{
    ParticleSystem& owner = ModuleOwner(system);
    if (rate->mode != MinMaxCurve::kConstant && rate->mode != MinMaxCurve::kRandomBetweenConstants)
    {
        ErrorStringObject("Emission rates from curves need the scripts' AnimationCurve; the rate is left unchanged.", owner.GetInstanceID());
        return;
    }
    AssignConstants(owner.GetEmissionModule().GetRate(), *rate);
}
}

namespace
{
const InternalCallRegistration kParticleSystemInternalCalls[] = {
    { "QuorlEngine.ParticleSystem/EmissionModule::SetRate", Vaxo::BodyOf(&ParticleSystemBindings::SetEmissionRate) },
    { "QuorlEngine.ParticleSystem::set_maxParticles", Vaxo::BodyOf(&ParticleSystemBindings::SetMaxParticles) },
};
}

InternalCallModule GetParticleSystemInternalCalls()
{
    return { "ParticleSystem", kParticleSystemInternalCalls, sizeof(kParticleSystemInternalCalls) / sizeof(kParticleSystemInternalCalls[0]) };
}
