#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;

// The two draw-time size factors: each multiplies the sizes being drawn (one array, or three
// with 3D sizes) by its curve for the particle, never by less than 0.
class SizeModuleBase : public ParticleSystemModule
{
public:
    // curve: the curve mode over the default curves; y and z constant 1.
    SizeModuleBase();

    MinMaxCurve curve; // x, and every axis without separateAxes
    MinMaxCurve y, z;
    bool separateAxes = false;

protected:
    // inputOf(i) is the particle's curve time in [0, 1]; the random blend comes from the
    // particle's seed plus the stream, the same for every axis.
    template<class InputOf>
    void Scale(const ParticleSystemParticles& particles, float* const (&sizes)[3], uint32_t blendStream, InputOf inputOf) const;

    template<class TransferVisitor>
    void TransferCurves(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

// Size over each particle's normalized age.
class SizeModule : public SizeModuleBase
{
public:
    static constexpr uint32_t kBlendStream = static_cast<uint32_t>(-1926462415);

    void Update(const ParticleSystemParticles& particles, float* const (&sizes)[3]) const;

    static const char* GetTypeString() { return "SizeModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferCurves(transfer);
        transfer.Transfer(separateAxes, "separateAxes");
        transfer.Align();
    }
};

// Size over each particle's speed, mapped from range (low, high) to [0, 1].
class SizeBySpeedModule : public SizeModuleBase
{
public:
    static constexpr uint32_t kBlendStream = static_cast<uint32_t>(-209354897);

    void Update(const ParticleSystemParticles& particles, float* const (&sizes)[3]) const;
    // Keeps the low end at least 0.001 below the high end.
    void Validate();

    Vector2f range = Vector2f(0.0f, 1.0f);

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferCurves(transfer);
        transfer.Transfer(range, "range");
        transfer.Transfer(separateAxes, "separateAxes");
        transfer.Align();
    }
};
