/*
 * Moves particles by a velocity given as three curves over normalized age. Update adds the
 * velocity of one step to the animated velocities of a range of particles, while Integrate adds
 * the whole displacement since birth to the positions, from integrated curves instead of steps.
 * Both pick the matrix with ChooseVelocityTransform and draw the blends from the particle's seed
 * in the same order, so a rebuilt particle gets the same random choices as a stepped one.
 * GetVelocityBounds derives a box from the ranges of the same integrals.
 */
#include "Runtime/Particles/Modules/VelocityModule.h"

#include <algorithm>

#include "Runtime/Particles/Curves/EightSegmentCurve.h"
#include "Runtime/Particles/Curves/TwoSegmentCurve.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
// One axis's integrated min and max forms: the displacement over normalized age t, per unit of
// lifetime, for the blend r.
template<class Form>
struct VelocityIntegral
{
    Form maxIntegral, minIntegral;

    // Takes the max form first, then the min form. Both are copied and integrated in place, so the
    // module's own curves stay as they are and Displacement can be called at once.
    VelocityIntegral(const Form& maxForm, const Form& minForm) : maxIntegral(maxForm), minIntegral(minForm)
    {
        maxIntegral.Integrate();
        minIntegral.Integrate();
    }
    // A blend of 0 gives the min integral and 1 the max; 0.25 takes three quarters of the min and
    // one quarter of the max.
    float Displacement(float t, float r) const { return (1.0f - r) * minIntegral.EvaluateIntegral(t) + r * maxIntegral.EvaluateIntegral(t); }
};

template<class Form>
void Displace(const VelocityIntegral<Form> (&axes)[3], bool blended, const VelocityTransform& transform, ParticleSystemParticles& particles)
{
    for (size_t i = 0; i < particles.GetCount(); ++i)
    {
        const float t = particles.lifetimeProgress[i] * 0.01f;
        float r[3] = {0.0f, 0.0f, 0.0f};
        if (blended)
        {
            // Same seed offset and same x, y, z draw order as in Update. Changing one without the
            // other would rebuild particles on other paths than they were stepped along.
            XorShift128 blends(particles.randomSeed[i] + VelocityModule::kBlendStream);
            r[0] = blends.GetFloat(), r[1] = blends.GetFloat(), r[2] = blends.GetFloat();
        }
        Vector3f offset(axes[0].Displacement(t, r[0]), axes[1].Displacement(t, r[1]), axes[2].Displacement(t, r[2]));
        // The integral is per unit of lifetime, so dividing by the inverse lifetime scales it to
        // the real one. For a constant velocity of 2, a progress of 50 and a lifetime of 5
        // (inverse 0.2), the integral is 1 and the offset 5, which is 2 over 2.5 time units.
        offset = offset / particles.inverseStartLifetime[i];
        // The current matrix turns the whole displacement, whatever orientation the system had
        // earlier in the particle's life.
        if (transform.apply)
            offset = transform.matrix.MultiplyVector3(offset);
        particles.SetPosition(i, particles.GetPosition(i) + offset);
    }
}

// A constant, or a curve with its fast form: a value that needs no per-particle blend.
bool IsConstantOrFastCurve(const MinMaxCurve& curve)
{
    return curve.GetMode() == MinMaxCurve::kConstant || (curve.GetMode() == MinMaxCurve::kCurve && curve.HasFastForms());
}

// One axis of such a value added to the animated velocities, in one pass over the ages.
void AddAxisVelocity(const MinMaxCurve& curve, const float* __restrict progress, float* __restrict animated, size_t first, size_t end)
{
    if (curve.GetMode() == MinMaxCurve::kConstant)
    {
        const float value = curve.GetScalar();
        for (size_t i = first; i < end; ++i)
            animated[i] += value;
        return;
    }
    // In the single-curve mode the max form holds the curve. Ages are stored as 0 to 100, hence
    // the factor 0.01 before evaluating.
    const TwoSegmentCurve form = curve.GetMaxFastForm();
    for (size_t i = first; i < end; ++i)
        animated[i] += form.Evaluate(progress[i] * 0.01f);
}
}

VelocityModule::VelocityModule() : ParticleSystemModule(false)
{
    for (MinMaxCurve* axis : {&x, &y, &z})
        axis->SetScalar(0.0f);
}

VelocityTransform ChooseVelocityTransform(bool simulatesInWorldSpace, bool valuesInWorldSpace, const Matrix4x4f& localToWorld,
                                          const Matrix4x4f& worldToLocal)
{
    if (simulatesInWorldSpace == valuesInWorldSpace)
        return {Matrix4x4f::Identity(), false};
    // World simulation with local values needs localToWorld; local simulation with world values
    // needs the reverse.
    return {simulatesInWorldSpace ? localToWorld : worldToLocal, true};
}

void VelocityModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                            ParticleSystemParticles& particles, size_t first, size_t end) const
{
    const VelocityTransform transform = ChooseVelocityTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, state.worldToLocal);
    const bool allConstant = x.GetMode() == MinMaxCurve::kConstant && y.GetMode() == MinMaxCurve::kConstant && z.GetMode() == MinMaxCurve::kConstant;
    // Used as the velocity only when all three axes are constant; otherwise the loop below
    // replaces it for each particle.
    const Vector3f constant(x.Evaluate(0.0f, 0.0f), y.Evaluate(0.0f, 0.0f), z.Evaluate(0.0f, 0.0f));
    // Values without blends in the simulation's own axes: each axis on its own, the common case.
    if (!transform.apply && IsConstantOrFastCurve(x) && IsConstantOrFastCurve(y) && IsConstantOrFastCurve(z))
    {
        // The ages and the three velocity components lie in separate arrays, which the __restrict
        // pointers of AddAxisVelocity depend on.
        const MinMaxCurve* axes[3] = {&x, &y, &z};
        for (int axis = 0; axis < 3; ++axis)
            AddAxisVelocity(*axes[axis], particles.lifetimeProgress.data(), particles.animatedVelocity[axis].data(), first, end);
        return;
    }
    // Only the random modes read the blends.
    const bool blended = BlendsTwoForms(x) || BlendsTwoForms(y) || BlendsTwoForms(z);
    for (size_t i = first; i < end; ++i)
    {
        Vector3f v = constant;
        if (!allConstant)
        {
            const float t = particles.lifetimeProgress[i] * 0.01f;
            float r[3] = {0.0f, 0.0f, 0.0f};
            if (blended)
            {
                // The generator is seeded afresh from the particle on each step, so its blends
                // stay the same for as long as its seed does.
                XorShift128 blends(particles.randomSeed[i] + kBlendStream);
                r[0] = blends.GetFloat(), r[1] = blends.GetFloat(), r[2] = blends.GetFloat();
            }
            v = Vector3f(x.EvaluateFast(t, r[0]), y.EvaluateFast(t, r[1]), z.EvaluateFast(t, r[2]));
        }
        if (transform.apply)
            v = transform.matrix.MultiplyVector3(v);
        // Adds to what the arrays already hold; nothing here clears them, so other contributions
        // to the step survive.
        particles.animatedVelocity[0][i] += v.x;
        particles.animatedVelocity[1][i] += v.y;
        particles.animatedVelocity[2][i] += v.z;
    }
}

void VelocityModule::Integrate(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                               ParticleSystemParticles& particles) const
{
    const VelocityTransform transform = ChooseVelocityTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, state.worldToLocal);
    const bool blended = BlendsTwoForms(x) || BlendsTwoForms(y) || BlendsTwoForms(z);
    // All three axes must share one form type, so a single axis without a fast form sends them all
    // to the eight-segment path.
    if (x.HasFastForms() && y.HasFastForms() && z.HasFastForms())
    {
        const VelocityIntegral<TwoSegmentCurve> axes[3] = {{x.GetMaxFastForm(), x.GetMinFastForm()},
                                                           {y.GetMaxFastForm(), y.GetMinFastForm()},
                                                           {z.GetMaxFastForm(), z.GetMinFastForm()}};
        Displace(axes, blended, transform, particles);
        return;
    }
    EightSegmentCurve forms[3][2];
    // Index 0 of each pair is the max form and index 1 the min form, the order the
    // VelocityIntegral constructor takes.
    x.BuildEightSegmentForms(forms[0][0], forms[0][1]);
    y.BuildEightSegmentForms(forms[1][0], forms[1][1]);
    z.BuildEightSegmentForms(forms[2][0], forms[2][1]);
    const VelocityIntegral<EightSegmentCurve> axes[3] = {{forms[0][0], forms[0][1]}, {forms[1][0], forms[1][1]}, {forms[2][0], forms[2][1]}};
    Displace(axes, blended, transform, particles);
}

void VelocityModule::GetVelocityBounds(float T, const Matrix4x4f& M, Vector3f& boundsMin, Vector3f& boundsMax) const
{
    // Ranges per unit of lifetime, scaled by T below: a range of -0.5 to 1 with T 4 gives -2 to 4.
    const std::pair<float, float> ranges[3] = {x.IntegralRange(), y.IntegralRange(), z.IntegralRange()};
    boundsMin = Vector3f(ranges[0].first * T, ranges[1].first * T, ranges[2].first * T);
    boundsMax = Vector3f(ranges[0].second * T, ranges[1].second * T, ranges[2].second * T);
    if (inWorldSpace)
        BoxThroughDirections(M, boundsMin, boundsMax);
}

void BoxThroughDirections(const Matrix4x4f& matrix, Vector3f& boundsMin, Vector3f& boundsMax)
{
    // The corners must come from the old box, and the loop overwrites both references from its
    // first pass on.
    const Vector3f low = boundsMin, high = boundsMax;
    for (int corner = 0; corner < 8; ++corner)
    {
        // Each bit of the corner number picks low or high on one axis: corner 5 (binary 101) is
        // high x, low y, high z.
        const Vector3f point((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y, (corner & 4) != 0 ? high.z : low.z);
        const Vector3f turned = matrix.MultiplyVector3(point);
        // The first corner replaces the old box; merging with it instead would keep the unturned
        // extents in the result.
        boundsMin = corner == 0 ? turned : Min(boundsMin, turned);
        boundsMax = corner == 0 ? turned : Max(boundsMax, turned);
    }
}
