#pragma once
#include <cstdint>

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

// Brings the particles of the legacy emitter on its game object to life: ages and removes them,
// colours them through five keys over their life, accelerates, damps, turns and moves them, grows
// them, recomputes their bounds and, with autodestruct, destroys its game object when the effect
// is over. The emitter's frame calls it; it has no update of its own.
class ParticleAnimator : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(ParticleAnimator, Component, 12)
    QUORL_DECLARE_TRANSFER()

public:
    enum AutodestructState : int32_t
    {
        kAutodestructOff = 0,
        kAutodestructArmed = 1,
        kAutodestructParticlesExisted = 2,
    };

    explicit ParticleAnimator(MemoryLabel label) : Component(label) {}

    // Adds and removes the generator's reseeding at the end of scene loads.
    static void InitializeClass();
    static void CleanupClass();

    bool WouldAutodestruct(const LegacyParticleInfo& info) const;
    void UpdateAnimator(LegacyParticleList& particles, LegacyParticleInfo& info, float dt);
    void UpdateParticles(LegacyParticleList& particles, LegacyParticleInfo& info, float dt);

    AutodestructState GetAutodestructState() const { return m_Autodestruct; }
    void SetAutodestruct(bool on);

    Vector3f worldRotationAxis;
    Vector3f localRotationAxis;
    Vector3f rndForce;
    Vector3f force;
    float damping = 1.0f; // velocity kept per second, within [0, 1]
    float sizeGrow = 0.0f;
    ColorRGBA32 colorAnimation[5] = {{255, 255, 255, 10}, {255, 255, 255, 180}, {255, 255, 255, 255}, {255, 255, 255, 180}, {255, 255, 255, 10}};
    bool doesAnimateColor = true;
    bool stopSimulation = false;

private:
    Vector3f GetRotationAxis(bool worldSpace) const;

    AutodestructState m_Autodestruct = kAutodestructOff;
};

// The packed 8-bit blend of the animator's colour keys: weight 0 keeps a, 256 would reach b.
ColorRGBA32 LerpLegacyColor(ColorRGBA32 a, ColorRGBA32 b, uint32_t weight);
