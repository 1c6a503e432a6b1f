/*
 * Adds each particle's turning speed to its angular velocity, driven by its age or by its speed,
 * and can also add the whole turn since birth directly to its rotation. Both per-step updates
 * share one loop that differs only in the input function and the random stream. Sign and blend are
 * redrawn from the particle's stored seed on every call, so they hold for its whole life without
 * being saved. The from-birth path draws from the same streams and swaps curve evaluation for a
 * closed integral.
 */
#include "Runtime/Particles/Modules/RotationModules.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/Curves/EightSegmentCurve.h"
#include "Runtime/Particles/Curves/TwoSegmentCurve.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/SpeedRangeInput.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
// π/4 radians, which is 45 degrees, per second.
constexpr float kQuarterTurnPerSecond = 0.7853982f;

// The draw depends on the seed alone and is shared with the start rotation's sign. At 0.25, a
// particle drawing 0.2 gets -1 and one drawing 0.6 gets +1.
float RotationSign(uint32_t seed, float randomizeRotationDirection)
{
    return RandomFromSeed(seed, InitialModule::kRotationSignStream) > randomizeRotationDirection ? 1.0f : -1.0f;
}

// The integral from 0 of one axis curve's maximum and minimum forms.
template<class Form>
struct IntegralForms
{
    Form maxIntegral, minIntegral;

    IntegralForms(const Form& maxForm, const Form& minForm) : maxIntegral(maxForm), minIntegral(minForm)
    {
        // Integrate works in place on this object's own copies, so it has to run before the first
        // evaluation.
        maxIntegral.Integrate();
        minIntegral.Integrate();
    }

    // r is fixed per particle, so blending the two integrals equals integrating the blended curve.
    float operator()(float t, float r) const { return r * maxIntegral.EvaluateIntegral(t) + (1.0f - r) * minIntegral.EvaluateIntegral(t); }
};

// integral(t, r): the axis value integrated over the normalized age from 0 to t.
template<class Integral>
void AddIntegratedRotation(const Integral& integral, dynamic_array<float>& rotation, ParticleSystemParticles& particles,
                           float randomizeRotationDirection)
{
    for (size_t i = 0; i < particles.GetCount(); ++i)
    {
        const uint32_t seed = particles.randomSeed[i];
        const float turn = integral(particles.lifetimeProgress[i] * 0.01f, RandomFromSeed(seed, RotationModule::kBlendStream));
        // The integral runs over normalized age, so dividing by the inverse lifetime turns it into
        // radians. A constant 2 rad/s at progress 50 with a 4 s lifetime gives 2 * 0.5 / 0.25 = 4
        // radians, the turn of 2 seconds.
        rotation[i] += RotationSign(seed, randomizeRotationDirection) * turn / particles.inverseStartLifetime[i];
    }
}
}

RotationModuleBase::RotationModuleBase() : ParticleSystemModule(false)
{
    // With x and y at zero, turning on separateAxes leaves only the z turn until those curves are
    // set.
    x.SetScalar(0.0f);
    y.SetScalar(0.0f);
    curve.SetScalar(kQuarterTurnPerSecond);
}

// One loop per axis; constants skip the input and the blend.
template<class InputOf>
void RotationModuleBase::AddAngularVelocity(ParticleSystemParticles& particles, size_t first, size_t end, float randomizeRotationDirection,
                                            uint32_t blendStream, InputOf inputOf) const
{
    if (!particles.hasAngularVelocity)
        return;
    const MinMaxCurve* axes[3] = {separateAxes ? &x : &curve, separateAxes ? &y : &curve, &curve};
    // Without 3D rotation only the z entry is touched, and that is always curve, whatever
    // separateAxes says.
    for (int axis = particles.hasRotation3D ? 0 : 2; axis < 3; ++axis)
    {
        const MinMaxCurve& axisCurve = *axes[axis];
        dynamic_array<float>& angularVelocity = particles.angularVelocity[axis];
        const MinMaxCurve::Mode mode = axisCurve.GetMode();
        if (mode == MinMaxCurve::kConstant)
        {
            // One value serves all particles here; only the sign still differs between them.
            const float value = axisCurve.GetScalar();
            for (size_t i = first; i < end; ++i)
                angularVelocity[i] += RotationSign(particles.randomSeed[i], randomizeRotationDirection) * value;
            continue;
        }
        const bool blended = BlendsTwoForms(axisCurve);
        for (size_t i = first; i < end; ++i)
        {
            const uint32_t seed = particles.randomSeed[i];
            // The draw is skipped when there is nothing to blend.
            const float r = blended ? RandomFromSeed(seed, blendStream) : 0.0f;
            angularVelocity[i] += RotationSign(seed, randomizeRotationDirection) * axisCurve.EvaluateFast(inputOf(i), r);
        }
    }
}

void RotationModule::UpdateRange(const ParticleSystemMainSettings& /*settings*/, const ParticleSystemRuntimeState& /*state*/,
                                 ParticleSystemParticles& particles, size_t first, size_t end, float randomizeRotationDirection) const
{
    const dynamic_array<float>& progress = particles.lifetimeProgress;
    // Progress is stored in percent: 62.5 becomes the curve input 0.625.
    AddAngularVelocity(particles, first, end, randomizeRotationDirection, kBlendStream, [&progress](size_t i) { return progress[i] * 0.01f; });
}

// Covers all particles, not a range, and adds to the rotation already there, so a second call
// would count the turn twice.
void RotationModule::IntegrateFromBirth(const ParticleSystemRuntimeState& /*state*/, ParticleSystemParticles& particles,
                                        float randomizeRotationDirection) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &curve};
    for (int axis = separateAxes ? 0 : 2; axis < 3; ++axis)
    {
        const MinMaxCurve& axisCurve = *axes[axis];
        dynamic_array<float>& rotation = particles.rotation[axis];
        const MinMaxCurve::Mode mode = axisCurve.GetMode();
        if (mode == MinMaxCurve::kConstant || mode == MinMaxCurve::kRandomBetweenConstants)
        {
            // The value does not change with age, so its integral is value * t and the curve can
            // be evaluated at any time, here 0.
            const auto integral = [&axisCurve](float t, float r) { return axisCurve.Evaluate(0.0f, r) * t; };
            AddIntegratedRotation(integral, rotation, particles, randomizeRotationDirection);
        }
        else if (axisCurve.HasFastForms())
        {
            // The forms are copied into the integrator, which leaves the curve's own forms as they
            // were for normal evaluation.
            const IntegralForms<TwoSegmentCurve> forms(axisCurve.GetMaxFastForm(), axisCurve.GetMinFastForm());
            AddIntegratedRotation(forms, rotation, particles, randomizeRotationDirection);
        }
        else
        {
            // Curves without fast forms get temporary eight-segment ones, built once per axis and
            // shared by all particles.
            EightSegmentCurve maxForm, minForm;
            axisCurve.BuildEightSegmentForms(maxForm, minForm);
            const IntegralForms<EightSegmentCurve> forms(maxForm, minForm);
            AddIntegratedRotation(forms, rotation, particles, randomizeRotationDirection);
        }
    }
}

void RotationBySpeedModule::UpdateRange(const ParticleSystemMainSettings& /*settings*/, const ParticleSystemRuntimeState& /*state*/,
                                        ParticleSystemParticles& particles, size_t first, size_t end, float randomizeRotationDirection) const
{
    // This module's own stream keeps its blend independent of the one RotationModule draws for the
    // same seed.
    AddAngularVelocity(particles, first, end, randomizeRotationDirection, kBlendStream, SpeedRangeInput(particles, range));
}

void RotationBySpeedModule::Validate()
{
    // The negated test also catches a NaN upper end. Only the upper end moves: (2, 1) becomes (2,
    // 2.001).
    if (!(range.x + 0.001f < range.y))
        range.y = range.x + 0.001f;
}
