#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/XorShift128.h"

class ParticleSystemParticles;
struct ParticleSystemMainSettings;
struct ParticleSystemRuntimeState;

// Accelerates particles by a force over their normalized age, per axis in the system's local axes
// or in world axes: stepped per update, in closed form for procedural simulation, and as a
// displacement range for the procedural bounds.
class ForceModule : public ParticleSystemModule
{
public:
    // Each particle's three blends come from its seed plus this offset.
    static constexpr uint32_t kBlendStream = 0x12460F3Bu;

    // Every axis a constant 0, with its fast forms built.
    ForceModule();

    // velocity += force * dt for [first, end).
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state, ParticleSystemParticles& particles,
                size_t first, size_t end, float dt);
    // The velocity and position the force has given every particle since its birth.
    void ApplyClosedForm(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                         ParticleSystemParticles& particles) const;
    // The displacement box over a time T; world-space forces are boxed through worldToLocal's 3x3 part.
    void GetDisplacementBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Matrix4x4f& worldToLocal, float T) const;

    const XorShift128& GetRandom() const { return m_Random; }

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    // The blend of random modes is drawn anew every step from the module's own generator.
    bool randomizePerFrame = false;

    static const char* GetTypeString() { return "ForceModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

private:
    Vector3f ForceOf(const ParticleSystemParticles& particles, size_t i, int row);

    // Never re-seeded: it runs on across restarts of the system.
    XorShift128 m_Random;
};
