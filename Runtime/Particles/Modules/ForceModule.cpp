/*
 * Applies a per-axis force curve to particles in two ways. Update picks one evaluation row for the
 * whole call and steps velocities by force times dt, with ForceOf finding each force.
 * ApplyClosedForm instead integrates the curves once and twice over normalized age and adds the
 * resulting velocity and position offsets. Both draw their per-particle blends from the same
 * seeded stream, except in the per-frame random row, which advances the module's own generator.
 * GetDisplacementBounds uses the range of the double integral to box the possible movement.
 */
#include "Runtime/Particles/Modules/ForceModule.h"

#include "Runtime/Particles/Curves/EightSegmentCurve.h"
#include "Runtime/Particles/Curves/TwoSegmentCurve.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"

namespace
{
// How the force of every particle is found in one update, chosen once per call.
enum ForceRow
{
    // One force serves the whole range, so no age or random value is read.
    kAllConstant,
    kAllFastAndRandom,
    kAllFast,
    kGeneral,
    // The only row that draws from m_Random, so its results depend on the order in which particles
    // are visited.
    kRandomizedPerFrame,
};

// The general rule of the per-step loop: only mode 2 blends its curves; the others take the
// scaled max curve.
float GeneralForce(const MinMaxCurve& curve, float t, float r)
{
    const float high = curve.GetScalar() * curve.GetMaxCurve().Evaluate(t);
    if (curve.GetMode() != MinMaxCurve::kRandomBetweenCurves)
        return high;
    // With scalar 2, max value 0.5, min value 0.1 and r = 0.25, this gives 0.25 * 1.0 + 0.75 * 0.2
    // = 0.4.
    return r * high + (1.0f - r) * (curve.GetScalar() * curve.GetMinCurve().Evaluate(t));
}

// One axis's integrated and double-integrated min and max forms.
template<class Form>
struct IntegratedAxis
{
    // Integration rewrites a form in place, so the single and the double integral each need their
    // own copy.
    Form maxIntegral, minIntegral, maxDoubleIntegral, minDoubleIntegral;

    IntegratedAxis(const Form& maxForm, const Form& minForm)
        : maxIntegral(maxForm), minIntegral(minForm), maxDoubleIntegral(maxForm), minDoubleIntegral(minForm)
    {
        maxIntegral.Integrate();
        minIntegral.Integrate();
        maxDoubleIntegral.DoubleIntegrate();
        minDoubleIntegral.DoubleIntegrate();
    }

    // A particle's r is fixed for life, so blending the two integrals equals integrating the
    // blended force.
    float Velocity(float t, float r) const { return (1.0f - r) * minIntegral.EvaluateIntegral(t) + r * maxIntegral.EvaluateIntegral(t); }
    float Position(float t, float r) const
    {
        return (1.0f - r) * minDoubleIntegral.EvaluateDoubleIntegral(t) + r * maxDoubleIntegral.EvaluateDoubleIntegral(t);
    }
};

template<class Form>
void ApplyIntegrals(const IntegratedAxis<Form> (&axes)[3], const VelocityTransform& transform, ParticleSystemParticles& particles)
{
    for (size_t i = 0; i < particles.GetCount(); ++i)
    {
        const float lifetime = 1.0f / particles.inverseStartLifetime[i];
        const float t = particles.lifetimeProgress[i] * 0.01f;
        // Same seed offset and same x, y, z draw order as in ForceOf; changing one without the
        // other would make the stepped and closed forms blend differently.
        XorShift128 blends(particles.randomSeed[i] + ForceModule::kBlendStream);
        const float r[3] = {blends.GetFloat(), blends.GetFloat(), blends.GetFloat()};
        Vector3f velocity(axes[0].Velocity(t, r[0]), axes[1].Velocity(t, r[1]), axes[2].Velocity(t, r[2]));
        Vector3f position(axes[0].Position(t, r[0]), axes[1].Position(t, r[1]), axes[2].Position(t, r[2]));
        // The integrals run over normalized age, so seconds come back as one factor of lifetime
        // for velocity and two for position. A constant force of 2 with lifetime 5 at t = 0.4
        // gives 0.8 * 5 = 4 and 0.16 * 25 = 4, the same as 2 seconds of that acceleration.
        velocity = velocity * lifetime;
        position = position * (lifetime * lifetime);
        if (transform.apply)
        {
            velocity = transform.matrix.MultiplyVector3(velocity);
            position = transform.matrix.MultiplyVector3(position);
        }
        particles.SetVelocity(i, particles.GetVelocity(i) + velocity);
        particles.SetPosition(i, particles.GetPosition(i) + position);
    }
}
}

ForceModule::ForceModule() : ParticleSystemModule(false)
{
    for (MinMaxCurve* axis : {&x, &y, &z})
        axis->SetScalar(0.0f);
}

Vector3f ForceModule::ForceOf(const ParticleSystemParticles& particles, size_t i, int row)
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    // Returns before particle i is read, so Update can ask for the constant force even when its
    // range is empty.
    if (row == kAllConstant)
        return Vector3f(x.Evaluate(0.0f, 0.0f), y.Evaluate(0.0f, 0.0f), z.Evaluate(0.0f, 0.0f));
    // Progress is stored in percent: 40 becomes t = 0.4.
    const float t = particles.lifetimeProgress[i] * 0.01f;
    XorShift128 stream(particles.randomSeed[i] + kBlendStream);
    XorShift128& blends = row == kRandomizedPerFrame ? m_Random : stream;
    float force[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        const MinMaxCurve& curve = *axes[axis];
        // One draw per axis whatever that axis's mode, so y and z keep their places in the stream.
        // The all-fast row uses no blend and draws nothing.
        const float r = row == kAllFast ? 0.0f : blends.GetFloat();
        switch (row)
        {
            case kAllFastAndRandom:
                force[axis] = (1.0f - r) * curve.GetMinFastForm().Evaluate(t) + r * curve.GetMaxFastForm().Evaluate(t);
                break;
            case kAllFast:
                force[axis] = curve.GetMaxFastForm().Evaluate(t);
                break;
            case kRandomizedPerFrame:
                force[axis] = curve.Evaluate(t, r);
                break;
            default:
                force[axis] = GeneralForce(curve, t, r);
                break;
        }
    }
    return Vector3f(force[0], force[1], force[2]);
}

void ForceModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                         size_t first, size_t end, float dt)
{
    const bool allFast = x.HasFastForms() && y.HasFastForms() && z.HasFastForms();
    int row = kGeneral;
    // Tested first, so the per-frame row wins even when every axis is constant or has fast forms.
    if (randomizePerFrame)
        row = kRandomizedPerFrame;
    else if (x.GetMode() == MinMaxCurve::kConstant && y.GetMode() == MinMaxCurve::kConstant && z.GetMode() == MinMaxCurve::kConstant)
        row = kAllConstant;
    else if (allFast && BlendsTwoForms(x) && BlendsTwoForms(y) && BlendsTwoForms(z))
        row = kAllFastAndRandom;
    else if (allFast)
        row = kAllFast;
    const VelocityTransform transform = ChooseVelocityTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, state.worldToLocal);
    if (row == kAllConstant)
    {
        const Vector3f force = ForceOf(particles, first, row);
        // Rotated and scaled by dt once for the whole range, which leaves the loops below a plain
        // addition.
        const Vector3f impulse = (transform.apply ? transform.matrix.MultiplyVector3(force) : force) * dt;
        for (int axis = 0; axis < 3; ++axis)
            for (size_t i = first; i < end; ++i)
                particles.velocity[axis][i] += impulse[axis];
        return;
    }
    for (size_t i = first; i < end; ++i)
    {
        Vector3f force = ForceOf(particles, i, row);
        if (transform.apply)
            force = transform.matrix.MultiplyVector3(force);
        particles.SetVelocity(i, particles.GetVelocity(i) + force * dt);
    }
}

void ForceModule::ApplyClosedForm(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                                  ParticleSystemParticles& particles) const
{
    const VelocityTransform transform = ChooseVelocityTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, state.worldToLocal);
    // The two-segment path needs fast forms on all three axes; if one lacks them, all three are
    // rebuilt as eight-segment forms, because ApplyIntegrals takes a single form type.
    if (x.HasFastForms() && y.HasFastForms() && z.HasFastForms())
    {
        const IntegratedAxis<TwoSegmentCurve> axes[3] = {{x.GetMaxFastForm(), x.GetMinFastForm()},
                                                         {y.GetMaxFastForm(), y.GetMinFastForm()},
                                                         {z.GetMaxFastForm(), z.GetMinFastForm()}};
        // The offsets are added to what the particles already hold, so a second call on the same
        // particles would count the force twice.
        ApplyIntegrals(axes, transform, particles);
        return;
    }
    // First index is the axis; in the second, 0 is passed on as the max form and 1 as the min
    // form.
    EightSegmentCurve forms[3][2];
    x.BuildEightSegmentForms(forms[0][0], forms[0][1]);
    y.BuildEightSegmentForms(forms[1][0], forms[1][1]);
    z.BuildEightSegmentForms(forms[2][0], forms[2][1]);
    const IntegratedAxis<EightSegmentCurve> axes[3] = {{forms[0][0], forms[0][1]}, {forms[1][0], forms[1][1]}, {forms[2][0], forms[2][1]}};
    ApplyIntegrals(axes, transform, particles);
}

void ForceModule::GetDisplacementBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Matrix4x4f& worldToLocal, float T) const
{
    const std::pair<float, float> ranges[3] = {x.DoubleIntegralRange(), y.DoubleIntegralRange(), z.DoubleIntegralRange()};
    // The ranges are for a unit time span, and displacement grows with its square: a range of -1
    // to 2 over T = 3 becomes -9 to 18.
    const float squared = T * T;
    boundsMin = Vector3f(ranges[0].first, ranges[1].first, ranges[2].first) * squared;
    boundsMax = Vector3f(ranges[0].second, ranges[1].second, ranges[2].second) * squared;
    if (inWorldSpace)
        BoxThroughDirections(worldToLocal, boundsMin, boundsMax);
}
