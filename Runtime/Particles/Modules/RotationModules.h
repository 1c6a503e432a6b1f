#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemMainSettings;
struct ParticleSystemRuntimeState;

// The twin modules that give particles a rotation speed (radians per second), added to the
// angular velocity the initial module clears every step. Both turn a particle the way its start
// rotation was signed (the initial module's randomizeRotationDirection).
class RotationModuleBase : public ParticleSystemModule
{
public:
    RotationModuleBase();

    MinMaxCurve x, y;
    MinMaxCurve curve; // z, and every axis without separateAxes
    bool separateAxes = false;

protected:
    // Adds the axis curves at each particle's input (age or speed, in [0, 1]) with the random
    // blend of the given stream.
    template<class InputOf>
    void AddAngularVelocity(ParticleSystemParticles& particles, size_t first, size_t end, float randomizeRotationDirection,
                            uint32_t blendStream, InputOf inputOf) const;

    template<class TransferVisitor>
    void TransferAxes(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(curve, "curve");
        transfer.Transfer(separateAxes, "separateAxes");
        transfer.Align();
    }
};

// Rotation speed over each particle's normalized age.
class RotationModule : public RotationModuleBase
{
public:
    static constexpr uint32_t kBlendStream = 1793934638u;

    void UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                     size_t first, size_t end, float randomizeRotationDirection) const;
    // Adds to every particle's rotation the turn this module gave it from birth to its present
    // age, exactly (for particles rebuilt from recorded emissions).
    void IntegrateFromBirth(const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles, float randomizeRotationDirection) const;

    static const char* GetTypeString() { return "RotationModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer) { TransferAxes(transfer); }
};

// Rotation speed over each particle's speed, mapped from range (low, high) to [0, 1].
class RotationBySpeedModule : public RotationModuleBase
{
public:
    static constexpr uint32_t kBlendStream = static_cast<uint32_t>(-557535583);

    void UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                     size_t first, size_t end, float randomizeRotationDirection) const;
    // Keeps the range at least 0.001 wide.
    void Validate();

    Vector2f range = Vector2f(0.0f, 1.0f);

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferAxes(transfer);
        transfer.Transfer(range, "range", kParticleVectorNodeFlag);
    }
};
