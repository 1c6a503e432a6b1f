/*
 * Gives newly emitted particles their start position, velocity, spin, colour and size.
 * InitParticles runs InitParticle over the new tail of the list and widens the emitter's bounds by
 * each start position. InitParticle draws from one generator whose state carries over from
 * particle to particle, so adding, removing or reordering a draw changes the values that follow.
 * The class hooks tie the reseeding of that generator to completed scene loads.
 */
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"

#include <cmath>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Particles/Legacy/LegacyParticleRandom.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(EllipsoidParticleEmitter)

namespace
{
constexpr float kEllipsoidPi = 3.1415927f;
constexpr float kEllipsoidTwoPi = 6.2831855f;
constexpr float kOneThird = 0.33333334f;
constexpr float kMinimumDirectionLength = 0.00001f;

// A point of the unit sphere with cos(theta) = 1 - 2 * a and phi = (1 - b) * 2 pi.
Vector3f SphereDirection(float a, float b)
{
    // Equal steps in height cover equal areas of the sphere, so directions do not crowd at the
    // poles; a = 0.5 gives cosTheta 0, the equator.
    const float cosTheta = 1.0f - 2.0f * a;
    const float sinTheta = std::sqrt(1.0f - cosTheta * cosTheta);
    const float phi = (1.0f - b) * kEllipsoidTwoPi;
    return Vector3f(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
}

// The direction scaled to unit length, or zero when it is too short to have one.
Vector3f DirectionOrZero(const Vector3f& direction)
{
    const float length = Magnitude(direction);
    // A zero offset, possible when minEmitterRange is 0, would otherwise be divided by zero.
    return length > kMinimumDirectionLength ? direction / length : Vector3f();
}
}

template<class TransferVisitor>
void EllipsoidParticleEmitter::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Align();
    transfer.Transfer(ellipsoid, "m_Ellipsoid", 2048 | 0x200000);
    transfer.Transfer(minEmitterRange, "m_MinEmitterRange");
}

QUORL_IMPLEMENT_TRANSFER(EllipsoidParticleEmitter)

void EllipsoidParticleEmitter::InitializeClass()
{
    GlobalCallbacks::Get().sceneLoadCompleted.Register(&ResetEllipsoidEmitterRandom);
}

void EllipsoidParticleEmitter::CleanupClass()
{
    GlobalCallbacks::Get().sceneLoadCompleted.Unregister(&ResetEllipsoidEmitterRandom);
}

void EllipsoidParticleEmitter::InitParticles(LegacyParticleList& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation, int first)
{
    TimeManager* time = TimeManager::Get();
    // Without a time manager the step is 0, so baseVelocity does not spread the start positions.
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    LegacyParticleInfo& info = GetInfo();
    for (size_t i = static_cast<size_t>(first); i < particles.size(); ++i)
    {
        InitParticle(particles[i], baseVelocity, rotation, dt);
        info.GrowBounds(particles[i].position);
    }
}

void EllipsoidParticleEmitter::InitParticle(LegacyParticle& particle, const Vector3f& baseVelocity, const Matrix3x3f& rotation, float dt)
{
    XorShift128& random = GetEllipsoidEmitterRandom();
    InitParticleEnergy(random, particle, dt);

    // Spread over the frame and along the emitter's path since the previous step.
    const float tau = (1.0f - random.GetFloat()) * dt;
    particle.position = GetPreviousPosition() + baseVelocity * tau;
    particle.position += (GetCurrentPosition() - GetPreviousPosition()) * random.GetFloat();

    // Uniform in volume between the inner shell and the ellipsoid.
    const float a = random.GetFloat(), b = random.GetFloat();
    const float shell = random.GetFloat();
    // The cube root turns an even draw of volume into a radius: minEmitterRange 0.125 gives radii
    // from 0.5 to 1.
    const float radius = std::pow(minEmitterRange * shell + (1.0f - shell), kOneThird);
    const Vector3f offset = Scale(SphereDirection(a, b), ellipsoid) * radius;
    particle.position += rotation.MultiplyVector3(offset);

    // Separate declarators fix the order of the two draws; as arguments of one call their order
    // would be unspecified.
    const float c = random.GetFloat(), d = random.GetFloat();
    const float spread = std::pow(random.GetFloat(), kOneThird);
    // Only the random part is turned by rotation; baseVelocity is added as given.
    particle.velocity = baseVelocity + rotation.MultiplyVector3(Scale(SphereDirection(c, d) * spread, rndVelocity));

    // The draw happens only when rndRotation is set, so the flag also shifts the draws for spin
    // and size.
    particle.rotation = rndRotation ? (1.0f - random.GetFloat()) * kEllipsoidTwoPi : 0.0f;
    const float spin = random.GetFloat();
    // Degrees become radians: 90 with a random part of 20 and spin 0.25 gives 90 + 15 - 5 = 100
    // degrees, about 1.745.
    particle.angularVelocity = ((angularVelocity + rndAngularVelocity * (1.0f - spin) - rndAngularVelocity * spin) / 360.0f) * 2.0f * kEllipsoidPi;

    // Perpendicular to both offset and the Y axis; zero for a particle on that axis.
    const Vector3f aroundY = DirectionOrZero(Vector3f(offset.z, 0.0f, -offset.x));
    const Vector3f acrossXY = DirectionOrZero(Vector3f(offset.x, 0.0f, -offset.y));
    const Vector3f outward = DirectionOrZero(offset);
    particle.velocity += rotation.MultiplyVector3(aroundY * tangentVelocity.x);
    particle.velocity += rotation.MultiplyVector3(acrossXY * tangentVelocity.y);
    particle.velocity += rotation.MultiplyVector3(outward * tangentVelocity.z);

    particle.color = ColorRGBA32(255, 255, 255, 255);
    const float r = random.GetFloat();
    // r = 0 gives maxSize and r = 1 gives minSize.
    particle.size = minSize * r + maxSize * (1.0f - r);
}
