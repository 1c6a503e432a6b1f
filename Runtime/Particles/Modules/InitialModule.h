#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Curves/MinMaxGradient.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/XorShift128.h"

class ParticleSystemParticles;
struct ProceduralEmissionRecord;
struct ParticleSystemMainSettings;
struct ParticleSystemRuntimeState;

// The start values of new particles (lifetime, speed, colour, size, rotation), the gravity
// modifier and the particle limit. Always runs.
class InitialModule : public ParticleSystemModule
{
public:
    // Stream offsets of the per-particle random values.
    static constexpr uint32_t kRotationSignStream = static_cast<uint32_t>(-13913692);
    static constexpr uint32_t kStartSpeedStream = static_cast<uint32_t>(-1767223837);

    InitialModule();

    void ResetRandom(uint32_t seed) { m_Random.SetSeed(seed); }
    void Validate();
    // Start values for the particles [first, count) the caller has just added; t is the
    // emission time within the cycle.
    void StartParticles(const ParticleSystemMainSettings& settings, ParticleSystemParticles& particles,
                        const Matrix4x4f& emissionMatrix, size_t first, float t);
    // Recreates the particles of one recorded emission that are still alive, appended to the
    // container, with their start values and their age as lifetime progress.
    void EmitFromRecord(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                        const ProceduralEmissionRecord& record, const Matrix4x4f& emissionMatrix);
    // The gravity in simulation space: zero without a modifier.
    Vector3f ComputeGravity(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state) const;
    // Gravity on the velocity, the per-step clearing of animated (and, with rotation modules,
    // angular) velocity for [first, end).
    void UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                     ParticleSystemParticles& particles, size_t first, size_t end, bool rotationModulesActive, float dt) const;

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startSizeY;
    MinMaxCurve startSizeZ;
    MinMaxCurve startRotationX;
    MinMaxCurve startRotationY;
    MinMaxCurve startRotation;
    float randomizeRotationDirection = 0.0f;
    float gravityModifier = 0.0f;
    float legacyInheritVelocity = 0.0f; // read from version-1 data only
    int32_t maxNumParticles = 1000;
    bool size3D = false;
    bool rotation3D = false;

    static const char* GetTypeString() { return "InitialModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

private:
    // The four draws every birth starts with (colour, size, lifetime, rotation).
    struct StartDraws
    {
        uint32_t color, size, lifetime, rotation;
    };
    StartDraws Draw() { return {m_Random.Get(), m_Random.Get(), m_Random.Get(), m_Random.Get()}; }
    // Everything but the position, velocity and life of particle i.
    void WriteStartValues(ParticleSystemParticles& particles, size_t i, float tn, const StartDraws& draws, uint32_t seed,
                          const Vector3f& emitterVelocity) const;

    XorShift128 m_Random;
};

template<class TransferVisitor>
void InitialModule::TransferFields(TransferVisitor& transfer)
{
    transfer.SetVersion(2);
    m_Enabled = true;
    TransferBase(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startSizeY, "startSizeY");
    transfer.Transfer(startSizeZ, "startSizeZ");
    transfer.Transfer(startRotationX, "startRotationX");
    transfer.Transfer(startRotationY, "startRotationY");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(randomizeRotationDirection, "randomizeRotationDirection");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
    transfer.Transfer(size3D, "size3D");
    transfer.Transfer(rotation3D, "rotation3D");
    if (transfer.IsOldVersion(1))
        transfer.Transfer(legacyInheritVelocity, "inheritVelocity");
    transfer.Align();
}
