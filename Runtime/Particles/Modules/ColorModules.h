#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/Curves/MinMaxGradient.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;

// The two draw-time tints: each multiplies the colours being drawn by its gradient's colour for
// the particle, leaving the particles' own colours alone.
class ColorModuleBase : public ParticleSystemModule
{
public:
    // A gradient of white keys, so a freshly enabled module changes nothing.
    ColorModuleBase();

    MinMaxGradient gradient;

protected:
    // inputOf(i) is the particle's gradient time in [0, 1]; the random blend comes from the
    // particle's seed plus the stream.
    template<class InputOf>
    void Tint(const ParticleSystemParticles& particles, ColorRGBA32* colors, uint32_t blendStream, InputOf inputOf) const;
};

// Colour over each particle's normalized age.
class ColorModule : public ColorModuleBase
{
public:
    static constexpr uint32_t kBlendStream = 0x591BC05Cu;

    void Process(const ParticleSystemParticles& particles, ColorRGBA32* colors) const;

    static const char* GetTypeString() { return "ColorModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
    }
};

// Colour over each particle's speed, mapped from range (low, high) to [0, 1].
class ColorBySpeedModule : public ColorModuleBase
{
public:
    static constexpr uint32_t kBlendStream = 0x40EB95E4u;

    void Process(const ParticleSystemParticles& particles, ColorRGBA32* colors) const;
    // Keeps the low end at least 0.001 below the high end, so the mapping stays finite.
    void Validate();

    Vector2f range = Vector2f(0.0f, 1.0f);

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", kParticleVectorNodeFlag);
    }
};
