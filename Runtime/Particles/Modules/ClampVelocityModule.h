#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemMainSettings;
struct ParticleSystemRuntimeState;

// Limits particle speed over the lifetime, by length or per axis: an excess moves towards the
// limit by the dampen factor, normalized to 30 steps a second. Only the stored velocity changes,
// so that the total with the animated velocity meets the limit.
class ClampVelocityModule : public ParticleSystemModule
{
public:
    // Each particle's limits blend with randoms from its seed plus this offset.
    static constexpr uint32_t kBlendStream = 0x13371337u;

    ClampVelocityModule() : ParticleSystemModule(false) {}

    // Dampen within [0, 1], scalars not negative, fast forms rebuilt.
    void Validate();
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                size_t first, size_t end, float dt) const;

    MinMaxCurve x, y, z, magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f; // share of an excess speed removed per 1/30 s

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }

private:
    float LengthLimit(const ParticleSystemParticles& particles, size_t i) const;
    void ClampLength(ParticleSystemParticles& particles, size_t first, size_t end, float d) const;
    void ClampAxes(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                   size_t first, size_t end, float d) const;
};
