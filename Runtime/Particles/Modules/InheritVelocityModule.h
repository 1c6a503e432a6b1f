#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemMainSettings;
struct ParticleSystemRuntimeState;

// Particles of a world-space system carry part of the emitter's motion: its velocity at their
// birth (initial mode) or its velocity of the current frame (current mode), scaled by a curve over
// their age. Local-space particles move with the emitter anyway, so the module does nothing there.
class InheritVelocityModule : public ParticleSystemModule
{
public:
    enum Mode : int32_t
    {
        kInitial = 0,
        kCurrent = 1,
    };
    static constexpr uint32_t kBlendStream = 3401255u;

    InheritVelocityModule();

    // Every stored mode but current behaves as initial: only current mode reads no per-particle
    // emitter velocity.
    bool IsCurrentMode() const { return m_Mode == kCurrent; }
    // Whether new particles keep the emitter velocity of their birth in their own arrays.
    bool NeedsEmitterVelocityArrays() const;
    // The birth step for particles [first, end) emitted at cycle time t of a cycle of the given length.
    void ApplyAtBirth(const ParticleSystemMainSettings& settings, const Vector3f& emitterVelocity, ParticleSystemParticles& particles,
                      size_t first, size_t end, float cycleTime) const;
    void UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                     size_t first, size_t end) const;

    int32_t m_Mode = kInitial;
    MinMaxCurve m_Curve;

    static const char* GetTypeString() { return "InheritVelocityModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Curve, "m_Curve");
    }

private:
    bool VariesOverLifetime() const { return m_Curve.GetMode() == MinMaxCurve::kCurve || m_Curve.GetMode() == MinMaxCurve::kRandomBetweenCurves; }
};
