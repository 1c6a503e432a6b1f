/*
 * Applies script changes of a particle system's emission rate and particle limit to the native
 * object. A setter first resolves the managed handle, then completes the running jobs and only
 * then writes, so the update jobs don't run alongside the change. A rate arrives as one flat
 * struct and becomes two key curves under a shared scalar, with the mode telling how to read them.
 * The table at the end gives the runtime the names under which scripts reach the setters.
 */
#include "Runtime/Particles/ParticleSystemBindings.h"

#include <algorithm>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"

static_assert(sizeof(ScriptMinMaxCurve) == 32, "the managed MinMaxCurve's layout");

namespace
{
// The smallest scale of a curve between two constants, so that two zero constants stay zero.
constexpr float kSmallestConstantScale = 0.001f;

// A wrapper with no native object behind it raises the managed exception here, so callers use the
// reference unchecked.
ParticleSystem& ModuleOwner(ManagedObjectPtr system)
{
    Object* native = GetWrapperNativePtr(system);
    if (native == nullptr)
        ThrowManagedNullReference("Do not create your own module instances, get them from a ParticleSystem instance");
    return *static_cast<ParticleSystem*>(native);
}

// Zero slopes keep the curve flat at the value. The keys are edited in place, so the cache has to
// be invalidated afterwards or it could still reflect the old keys.
void SetCurveToSingleKey(AnimationCurve& curve, float value)
{
    curve.GetKeys().clear();
    curve.GetKeys().push_back(AnimationCurve::Key(0.0f, value, 0.0f, 0.0f));
    curve.RemoveInvalidKeys();
    curve.InvalidateCache();
}

// A copy of the managed curve's keys, or the single key 1 without a curve.
void SetCurveFromManaged(AnimationCurve& curve, ManagedObjectPtr managed)
{
    AnimationCurve* source = managed != nullptr ? NativeRecordField<AnimationCurve>(managed) : nullptr;
    if (source == nullptr)
    {
        SetCurveToSingleKey(curve, 1.0f);
        return;
    }
    // The keys are copied, so later edits to the script's curve don't reach the particle system
    // until it is set again.
    curve.GetKeys().assign(source->GetKeys().begin(), source->GetKeys().end());
    curve.SetPreInfinity(source->GetPreInfinity());
    curve.SetPostInfinity(source->GetPostInfinity());
    curve.InvalidateCache();
}
}

namespace ParticleSystemBindings
{
void ManagedMinMaxCurveToNative(const ScriptMinMaxCurve& managed, MinMaxCurve& native)
{
    switch (managed.mode)
    {
        case MinMaxCurve::kConstant:
            // Both curves go back to 1, so no keys from an earlier mode stay behind.
            SetCurveToSingleKey(native.GetMinCurve(), 1.0f);
            SetCurveToSingleKey(native.GetMaxCurve(), 1.0f);
            native.SetScalar(managed.constantMax);
            break;
        case MinMaxCurve::kCurve:
            SetCurveToSingleKey(native.GetMinCurve(), 1.0f);
            SetCurveFromManaged(native.GetMaxCurve(), managed.curveMax);
            native.SetScalar(managed.curveMultiplier);
            break;
        case MinMaxCurve::kRandomBetweenCurves:
            SetCurveFromManaged(native.GetMinCurve(), managed.curveMin);
            SetCurveFromManaged(native.GetMaxCurve(), managed.curveMax);
            native.SetScalar(managed.curveMultiplier);
            break;
        default:
        {
            // Constants 2 and 5 give scale 5 and keys 0.4 and 1, which multiply back to 2 and 5.
            // Two zeros give scale 0.001 and zero keys, which avoids dividing by zero.
            const float scale = std::max(std::max(managed.constantMin, managed.constantMax), kSmallestConstantScale);
            SetCurveToSingleKey(native.GetMinCurve(), managed.constantMin / scale);
            SetCurveToSingleKey(native.GetMaxCurve(), managed.constantMax / scale);
            native.SetScalar(scale);
            break;
        }
    }
    // Any other mode is a curve between two constants, as its values were read.
    const bool known = managed.mode >= MinMaxCurve::kConstant && managed.mode <= MinMaxCurve::kRandomBetweenCurves;
    native.SetMode(known ? static_cast<MinMaxCurve::Mode>(managed.mode) : MinMaxCurve::kRandomBetweenConstants);
}

void SetMaxParticles(ManagedObjectPtr self, int32_t maxParticles)
{
    ParticleSystem& system = *GetNativeObjectOrThrow<ParticleSystem>(self);
    // This also runs PostUpdate on the listed systems, so the limit changes after the frame's
    // results are completed.
    SyncParticleJobs(true);
    system.GetInitialModule().maxNumParticles = std::max(maxParticles, 0);
}

void SetEmissionRate(ManagedObjectPtr system, const ScriptMinMaxCurve* rate)
{
    ParticleSystem& owner = ModuleOwner(system);
    SyncParticleJobs(true);
    ManagedMinMaxCurveToNative(*rate, owner.GetEmissionModule().GetRate());
    owner.GetState().settingsDirty = true;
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
    // The count comes from the array itself, so a new row needs no other change here.
    return { "ParticleSystem", kParticleSystemInternalCalls, sizeof(kParticleSystemInternalCalls) / sizeof(kParticleSystemInternalCalls[0]) };
}
