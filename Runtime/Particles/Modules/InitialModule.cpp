/*
 * Gives new particles their start values and applies gravity to living ones. StartParticles fills
 * slots the caller has already added, while EmitFromRecord appends the survivors of a recorded
 * emission; both take random bits from m_Random and hand over to WriteStartValues for the shared
 * fields. The seed stored there lets later steps derive per-particle random values without more
 * storage. UpdateRange adds gravity and clears the per-step velocities, so it has to run before
 * the modules that add to them.
 */
#include "Runtime/Particles/Modules/InitialModule.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/IPhysics.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ProceduralEmissionRecord.h"

namespace
{
const Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);

// The world's gravity from the physics module; without one the default stands, with a warning
// once per process (update jobs may ask from several threads at once).
Vector3f GetWorldGravity()
{
    if (IPhysics* physics = GetPhysicsModule())
        return physics->GetGravity();
    static std::atomic<bool> warned{false};
    // exchange returns the old value, so only the first thread to arrive sees false and logs.
    if (!warned.exchange(true))
        WarningString("The ParticleSystem uses a gravityModifier, but the Physics Module is stripped, so using a default value for gravity. Disable stripping in Player Settings to fix this.");
    return kDefaultGravity;
}

float PositiveOrZero(float v)
{
    // NaN fails the comparison and also becomes 0.
    return v > 0.0f ? v : 0.0f;
}
}

InitialModule::InitialModule()
    : ParticleSystemModule(true)
{
    startLifetime.SetScalar(5.0f);
    startSpeed.SetScalar(5.0f);
    startRotationX.SetScalar(0.0f);
    startRotationY.SetScalar(0.0f);
    startRotation.SetScalar(0.0f);
}

void InitialModule::Validate()
{
    const float lifetime = startLifetime.GetScalar();
    // Keeps the scalar within 0.05 to 100000: -3 and NaN both become 0.05. NaN needs its own test
    // because it is not less than 0.05.
    startLifetime.SetScalar(lifetime < 0.05f || std::isnan(lifetime) ? 0.05f : std::min(lifetime, 100000.0f));
    for (MinMaxCurve* curve : {&startSize, &startSizeY, &startSizeZ})
        curve->SetScalar(PositiveOrZero(curve->GetScalar()));
    maxNumParticles = std::max(maxNumParticles, 0);
    // The comparison sends negative values and NaN to 0; the rest is capped at 1.
    randomizeRotationDirection = randomizeRotationDirection > 0.0f ? std::min(randomizeRotationDirection, 1.0f) : 0.0f;
}

void InitialModule::StartParticles(const ParticleSystemMainSettings& settings, ParticleSystemParticles& particles,
                                   const Matrix4x4f& emissionMatrix, size_t first, float t)
{
    const float tn = t / settings.lengthInSec;
    const Vector3f origin = emissionMatrix.GetPosition();
    const Vector3f forward = emissionMatrix.GetAxis(2);
    const float forwardLength = Magnitude(forward);
    // A matrix with a collapsed z axis gives a zero direction instead of a division by almost
    // nothing.
    const Vector3f direction = forwardLength > 1e-5f ? forward / forwardLength : Vector3f();
    const size_t count = particles.GetCount();
    for (size_t i = first; i < count; ++i)
    {
        // Drawn in a fixed order, with the seed taken afterwards; reordering the draws would
        // change every particle that a given system seed produces.
        const StartDraws draws = Draw();
        const float lifetime = startLifetime.EvaluateFast(tn, XorShift128::UnitFromBits(draws.lifetime));
        particles.SetPosition(i, origin);
        particles.SetVelocity(i, direction);
        particles.lifetimeProgress[i] = 0.0f;
        // A lifetime near zero takes a fixed inverse, since 1 / lifetime would be huge or
        // infinite.
        particles.inverseStartLifetime[i] = lifetime > 1e-5f ? 1.0f / lifetime : ParticleSystemParticles::kShortLifetimeInverse;
        // Stores a zero emitter velocity, so InheritVelocityModule::ApplyAtBirth has to run after
        // this to leave the real one in place.
        WriteStartValues(particles, i, tn, draws, m_Random.Get(), Vector3f());
    }
}

// A recorded particle i has lived the record's age plus, for the spread ones, its share of the
// emission step; those without life left are not made, but their draws are spent all the same.
void InitialModule::EmitFromRecord(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                                   ParticleSystemParticles& particles, const ProceduralEmissionRecord& record, const Matrix4x4f& emissionMatrix)
{
    const float tn = record.cycleTime / settings.lengthInSec;
    const Vector3f origin = emissionMatrix.GetPosition();
    const Vector3f direction = emissionMatrix.GetAxis(2);
    for (int32_t i = 0; i < record.count; ++i)
    {
        const StartDraws draws = Draw();
        const float lifetime = std::max(startLifetime.EvaluateFast(tn, XorShift128::UnitFromBits(draws.lifetime)), 0.0f);
        // With remainder 0.5 and spacing 0.1, particle 2 is (2 + 0.5) * 0.1 = 0.25 seconds older
        // than the record's age.
        const float spread = i < record.spreadCount ? (static_cast<float>(i) + record.remainder) * record.spacing : 0.0f;
        const float remaining = lifetime - record.age - spread;
        if (remaining <= 0.0f)
            continue;
        const size_t index = particles.GetCount();
        particles.Resize(index + 1);
        particles.SetPosition(index, origin);
        particles.SetVelocity(index, direction);
        // With lifetime 5, age 1 and spread 0.25, 3.75 seconds remain and the progress is (1 -
        // 0.75) * 100 = 25 percent.
        particles.lifetimeProgress[index] = (1.0f - remaining / lifetime) * 100.0f;
        particles.inverseStartLifetime[index] = 1.0f / lifetime;
        WriteStartValues(particles, index, tn, draws, m_Random.Get(), state.emitterVelocity);
    }
}

void InitialModule::WriteStartValues(ParticleSystemParticles& particles, size_t i, float tn, const StartDraws& draws, uint32_t seed,
                                     const Vector3f& emitterVelocity) const
{
    // One random value serves all three size axes, and another all three rotation axes, so the
    // axes of a particle vary together.
    const float sizeRandom = XorShift128::UnitFromBits(draws.size);
    const float rotationRandom = XorShift128::UnitFromBits(draws.rotation);
    for (int axis = 0; axis < 3; ++axis)
        particles.animatedVelocity[axis][i] = 0.0f;
    particles.randomSeed[i] = seed;
    particles.color[i] = startColor.EvaluateColor32(tn, XorShift128::ByteFromBits(draws.color));

    // The setting acts as the share of flipped particles: at 0.3 a value of 0.2 gives -1 and 0.7
    // gives 1. The one sign applies to every rotation axis.
    const float sign = RandomFromSeed(seed, kRotationSignStream) > randomizeRotationDirection ? 1.0f : -1.0f;
    const float sizeX = PositiveOrZero(startSize.EvaluateFast(tn, sizeRandom));
    particles.size[0][i] = sizeX;
    if (particles.hasSize3D)
    {
        // The container can hold three sizes while this module uses one; y and z then copy x, so
        // the particle stays uniform.
        particles.size[1][i] = size3D ? PositiveOrZero(startSizeY.EvaluateFast(tn, sizeRandom)) : sizeX;
        particles.size[2][i] = size3D ? PositiveOrZero(startSizeZ.EvaluateFast(tn, sizeRandom)) : sizeX;
    }
    particles.rotation[2][i] = sign * startRotation.EvaluateFast(tn, rotationRandom);
    if (particles.hasRotation3D)
    {
        particles.rotation[0][i] = rotation3D ? sign * startRotationX.EvaluateFast(tn, rotationRandom) : 0.0f;
        particles.rotation[1][i] = rotation3D ? sign * startRotationY.EvaluateFast(tn, rotationRandom) : 0.0f;
    }
    // Without 3D rotation only the z axis, index 2, is in use, so the loop starts there. The
    // presence flag sits in the loop condition, so a missing array means no pass at all.
    for (int axis = particles.hasRotation3D ? 0 : 2; particles.hasAngularVelocity && axis < 3; ++axis)
        particles.angularVelocity[axis][i] = 0.0f;
    for (int axis = 0; particles.hasEmitterVelocity && axis < 3; ++axis)
        particles.emitterVelocity[axis][i] = emitterVelocity[axis];
    if (particles.hasAxisOfRotation)
    {
        particles.axisOfRotation[0][i] = 0.0f;
        particles.axisOfRotation[1][i] = 0.0f;
        particles.axisOfRotation[2][i] = 1.0f;
    }
    for (int extra = 0; extra < particles.extraFloatArrayCount; ++extra)
        particles.extraFloats[extra][i] = 0.0f;
    if (particles.hasTriggerBits)
        particles.SetTriggerBit(i, false);
}

Vector3f InitialModule::ComputeGravity(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state) const
{
    // Leaves before the physics module is asked, so a system without a gravity modifier does not
    // trigger the warning.
    if (gravityModifier == 0.0f)
        return Vector3f();
    const Vector3f gravity = GetWorldGravity() * gravityModifier;
    // Gravity is a direction, so it goes through the vector transform and ignores the system's
    // position.
    return settings.moveWithTransform ? state.worldToLocal.MultiplyVector3(gravity) : gravity;
}

void InitialModule::UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                                ParticleSystemParticles& particles, size_t first, size_t end, bool rotationModulesActive,
                                float dt) const
{
    // The velocity change of this step: -9.81 with modifier 2 and dt 0.02 gives -0.3924 on y.
    const Vector3f g = ComputeGravity(settings, state) * dt;
    // The test is on the squared length, so a change of less than about 0.0001 per step is
    // skipped.
    if (SqrMagnitude(g) > 9.999999e-9f)
        for (int axis = 0; axis < 3; ++axis)
            for (size_t i = first; i < end; ++i)
                particles.velocity[axis][i] += g[axis];
    // Animated velocity is rebuilt each step; without this reset the modules' additions would pile
    // up.
    for (int axis = 0; axis < 3; ++axis)
        std::fill(particles.animatedVelocity[axis].begin() + first, particles.animatedVelocity[axis].begin() + end, 0.0f);
    // With no rotation module active, the angular velocity is left as it stands.
    if (particles.hasAngularVelocity && rotationModulesActive)
        for (int axis = particles.hasRotation3D ? 0 : 2; axis < 3; ++axis)
            std::fill(particles.angularVelocity[axis].begin() + first, particles.angularVelocity[axis].begin() + end, 0.0f);
}
