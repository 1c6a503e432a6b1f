#include "Runtime/Particles/Modules/ClampVelocityModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
constexpr float kMinimumSpeed = 1e-5f;

// The speed after one step: only an excess over the limit moves towards it.
float DampedSpeed(float speed, float limit, float d)
{
    return limit < speed ? d * limit + (1.0f - d) * speed : speed;
}

Vector3f AnimatedVelocity(const ParticleSystemParticles& particles, size_t i)
{
    return Vector3f(particles.animatedVelocity[0][i], particles.animatedVelocity[1][i], particles.animatedVelocity[2][i]);
}
}

void ClampVelocityModule::Validate()
{
    dampen = dampen > 0.0f ? std::min(dampen, 1.0f) : 0.0f;
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        curve->SetScalar(std::max(curve->GetScalar(), 0.0f));
}

void ClampVelocityModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                                 ParticleSystemParticles& particles, size_t first, size_t end, float dt) const
{
    const float d = 1.0f - std::pow(1.0f - dampen, dt * 30.0f);
    if (separateAxis)
        ClampAxes(settings, state, particles, first, end, d);
    else
        ClampLength(particles, first, end, d);
}

float ClampVelocityModule::LengthLimit(const ParticleSystemParticles& particles, size_t i) const
{
    const MinMaxCurve::Mode mode = magnitude.GetMode();
    if (mode == MinMaxCurve::kConstant)
        return magnitude.GetScalar();
    const float t = particles.lifetimeProgress[i] * 0.01f;
    const bool blends = mode == MinMaxCurve::kRandomBetweenCurves || (magnitude.HasFastForms() && mode == MinMaxCurve::kRandomBetweenConstants);
    const float r = blends ? RandomFromSeed(particles.randomSeed[i], kBlendStream) : 0.0f;
    if (!magnitude.HasFastForms())
    {
        const float high = magnitude.GetScalar() * magnitude.GetMaxCurve().Evaluate(t);
        return mode == MinMaxCurve::kRandomBetweenCurves ? r * high + (1.0f - r) * (magnitude.GetScalar() * magnitude.GetMinCurve().Evaluate(t)) : high;
    }
    if (mode == MinMaxCurve::kCurve)
        return magnitude.GetMaxFastForm().Evaluate(t);
    return (1.0f - r) * magnitude.GetMinFastForm().Evaluate(t) + r * magnitude.GetMaxFastForm().Evaluate(t);
}

void ClampVelocityModule::ClampLength(ParticleSystemParticles& particles, size_t first, size_t end, float d) const
{
    const bool constant = magnitude.GetMode() == MinMaxCurve::kConstant;
    float* __restrict v[3] = {particles.velocity[0].data(), particles.velocity[1].data(), particles.velocity[2].data()};
    const float* __restrict a[3] = {particles.animatedVelocity[0].data(), particles.animatedVelocity[1].data(),
                                    particles.animatedVelocity[2].data()};
    for (size_t i = first; i < end; ++i)
    {
        const float tx = v[0][i] + a[0][i], ty = v[1][i] + a[1][i], tz = v[2][i] + a[2][i];
        const float speed = std::sqrt(tx * tx + ty * ty + tz * tz);
        const float limit = constant ? magnitude.GetScalar() : LengthLimit(particles, i);
        // Unchanged below the limit; a total too slow to have a direction still ends at zero.
        if (!(limit < speed) && speed > kMinimumSpeed)
            continue;
        const float damped = DampedSpeed(speed, limit, d);
        const bool hasDirection = speed > kMinimumSpeed;
        v[0][i] = (hasDirection ? tx / speed : 0.0f) * damped - a[0][i];
        v[1][i] = (hasDirection ? ty / speed : 0.0f) * damped - a[1][i];
        v[2][i] = (hasDirection ? tz / speed : 0.0f) * damped - a[2][i];
    }
}

void ClampVelocityModule::ClampAxes(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                                    ParticleSystemParticles& particles, size_t first, size_t end, float d) const
{
    // Into the module's axes, and back.
    const VelocityTransform into = ChooseVelocityTransform(inWorldSpace, !settings.moveWithTransform, state.localToWorld, state.worldToLocal);
    const VelocityTransform back = ChooseVelocityTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, state.worldToLocal);
    const MinMaxCurve* curves[3] = {&x, &y, &z};
    for (size_t i = first; i < end; ++i)
    {
        const float t = particles.lifetimeProgress[i] * 0.01f;
        XorShift128 blends(particles.randomSeed[i] + kBlendStream);
        const Vector3f animated = AnimatedVelocity(particles, i);
        Vector3f w = particles.GetVelocity(i) + animated;
        if (into.apply)
            w = into.matrix.MultiplyVector3(w);
        float components[3] = {w.x, w.y, w.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            const float limit = curves[axis]->Evaluate(t, blends.GetFloat());
            const float clamped = DampedSpeed(std::fabs(components[axis]), limit, d);
            components[axis] = components[axis] < 0.0f ? -clamped : clamped;
        }
        w = Vector3f(components[0], components[1], components[2]);
        if (back.apply)
            w = back.matrix.MultiplyVector3(w);
        particles.SetVelocity(i, w - animated);
    }
}
