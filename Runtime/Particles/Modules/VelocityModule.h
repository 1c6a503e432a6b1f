#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemMainSettings;
struct ParticleSystemRuntimeState;

// Which matrix turns module values given in one space into the simulation's: apply is false when
// both spaces agree. Only the 3x3 part is used (directions).
struct VelocityTransform
{
    Matrix4x4f matrix;
    bool apply;
};
VelocityTransform ChooseVelocityTransform(bool simulatesInWorldSpace, bool valuesInWorldSpace, const Matrix4x4f& localToWorld,
                                          const Matrix4x4f& worldToLocal);
// Whether the curve's value blends two forms with a random (modes 2 and 3).
inline bool BlendsTwoForms(const MinMaxCurve& curve)
{
    return curve.GetMode() == MinMaxCurve::kRandomBetweenCurves || curve.GetMode() == MinMaxCurve::kRandomBetweenConstants;
}
// Replaces the box by the axis-aligned box of its eight corners taken through the matrix's 3x3 part.
void BoxThroughDirections(const Matrix4x4f& matrix, Vector3f& boundsMin, Vector3f& boundsMax);

// A velocity over each particle's normalized age, added to its animated velocity (the velocity of
// the current step only), so it moves the particle without building up in its velocity.
class VelocityModule : public ParticleSystemModule
{
public:
    // Each particle's three blends come from its seed plus this offset.
    static constexpr uint32_t kBlendStream = static_cast<uint32_t>(-520366028);

    // Every axis a constant 0.
    VelocityModule();

    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                size_t first, size_t end) const;
    // The displacement this module has given every particle since its birth (for particles rebuilt
    // from recorded emissions).
    void Integrate(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles) const;
    // The displacement box over a time T; world-space values are boxed through M's 3x3 part.
    void GetVelocityBounds(float T, const Matrix4x4f& M, Vector3f& boundsMin, Vector3f& boundsMax) const;

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;

    static const char* GetTypeString() { return "VelocityModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }
};
