#pragma once
#include <cstdint>

#include "ScriptingAPI/Component.h"

namespace QuorlEngine
{
struct ParticleSystem;

// ParticleSystem/MinMaxCurve: a particle parameter. Its curves are references, so it has no
// marshalled form: it crosses into native code by reference only.
struct MinMaxCurve
{
    // 0 constant, 1 curve, 2 random between two curves, 3 random between two constants.
    int32_t m_Mode;
    float m_CurveMultiplier;
    // QuorlEngine.AnimationCurve references (null when unused).
    VObject* m_CurveMin;
    VObject* m_CurveMax;
    float m_ConstantMin;
    float m_ConstantMax;

    // A constant curve of the value.
    static MinMaxCurve FromConstant(float constant) { return MinMaxCurve { 0, 0.0f, nullptr, nullptr, 0.0f, constant }; }
    static MinMaxCurve op_Implicit(float constant) { return FromConstant(constant); }
    // The marshalling routines: both directions raise System.NotSupportedException; the clean-up
    // does nothing.
    static void MarshalToNative(const MinMaxCurve& managed, void* native);
    static void MarshalFromNative(const void* native, MinMaxCurve& managed);
    static void MarshalCleanUp(void*) {}
};

// ParticleSystem/EmissionModule: the emission settings of the particle system it was taken from;
// one made any other way holds null and is refused natively.
struct EmissionModule
{
    ParticleSystem* m_ParticleSystem;

    void set_rate(MinMaxCurve value) { SetRate(m_ParticleSystem, &value); }
    static void SetRate(ParticleSystem* system, MinMaxCurve* rate);
};

struct ParticleSystem : Component
{
    void set_maxParticles(int32_t value);
    EmissionModule get_emission() { return EmissionModule { this }; }
};

void RegisterParticleSystemClasses(const char* image);
}
