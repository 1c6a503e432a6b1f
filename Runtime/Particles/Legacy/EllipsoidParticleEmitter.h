#pragma once
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

// The legacy emitter shape: particles start inside an ellipsoid shell around the emitter, with
// every start value drawn from the ellipsoid generator in a fixed order (11 floats a particle, 12
// with a random rotation).
class EllipsoidParticleEmitter : public ParticleEmitter
{
    QUORL_DECLARE_OBJECT_CLASS(EllipsoidParticleEmitter, ParticleEmitter, 15)
    QUORL_DECLARE_TRANSFER()

public:
    explicit EllipsoidParticleEmitter(MemoryLabel label) : ParticleEmitter(label) {}

    // Adds and removes the generator's reseeding at the end of scene loads.
    static void InitializeClass();
    static void CleanupClass();

    void InitParticle(LegacyParticle& particle, const Vector3f& baseVelocity, const Matrix3x3f& rotation, float dt);

    Vector3f ellipsoid {1.0f, 1.0f, 1.0f}; // semi-axes, emitter axes
    float minEmitterRange = 0.0f;         // 0: the whole volume, 1: the surface only

protected:
    void InitParticles(LegacyParticleList& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation, int first) override;
};
