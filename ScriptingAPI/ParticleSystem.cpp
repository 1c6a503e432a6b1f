/*
 * Binds the particle system, its emission module and its curve values to the engine. A rate set on
 * an EmissionModule travels by address through SetRate, together with the system the module was
 * taken from, while either attempt to marshal a curve raises.
 */
#include "ScriptingAPI/ParticleSystem.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/BoxedValueMethod.h"

namespace QuorlEngine
{
// Two 4-byte fields, two 8-byte references and two 4-byte floats make 32 with no padding; changing
// a field's size or order would shift what native code reads, and a mere reordering could pass
// this check.
static_assert(sizeof(MinMaxCurve) == 32, "the particle bindings read MinMaxCurve in place");

namespace
{
Vaxo::InternalCall<void (*)(ParticleSystem*, int32_t)> s_SetMaxParticles("QuorlEngine.ParticleSystem::set_maxParticles(System.Int32)");
Vaxo::InternalCall<void (*)(ParticleSystem*, MinMaxCurve*)> s_SetRate(
    "QuorlEngine.ParticleSystem/EmissionModule::SetRate(QuorlEngine.ParticleSystem,QuorlEngine.ParticleSystem/MinMaxCurve&)");

[[noreturn]] void RaiseNotMarshalled()
{
    Vaxo::RaiseCoreException("NotSupportedException",
                             "Cannot marshal field 'm_CurveMin' of type 'MinMaxCurve': Reference type field marshaling is not supported.");
}
}

// Neither routine touches its arguments, so the destination is still unwritten when the exception
// leaves.
void MinMaxCurve::MarshalToNative(const MinMaxCurve&, void*) { RaiseNotMarshalled(); }
void MinMaxCurve::MarshalFromNative(const void*, MinMaxCurve&) { RaiseNotMarshalled(); }

void EmissionModule::SetRate(ParticleSystem* system, MinMaxCurve* rate) { s_SetRate.Get()(system, rate); }
void ParticleSystem::set_maxParticles(int32_t value) { s_SetMaxParticles.Get()(this, value); }

void RegisterParticleSystemClasses(const char* image)
{
    Vaxo::Class<ParticleSystem, Component>(image, "QuorlEngine", "ParticleSystem")
        .Method<&ParticleSystem::set_maxParticles>("set_maxParticles")
        .Method<&ParticleSystem::get_emission>("get_emission");
    // NestedIn corresponds to the managed name ParticleSystem/MinMaxCurve, the form used in the
    // SetRate signature above.
    Vaxo::ValueType<MinMaxCurve>(image, "QuorlEngine", "MinMaxCurve")
        .NestedIn<ParticleSystem>()
        .Field<&MinMaxCurve::m_Mode>("m_Mode", kVFieldAttrPrivate)
        .Field<&MinMaxCurve::m_CurveMultiplier>("m_CurveMultiplier", kVFieldAttrPrivate)
        .Field<&MinMaxCurve::m_CurveMin>("m_CurveMin", kVFieldAttrPrivate)
        .Field<&MinMaxCurve::m_CurveMax>("m_CurveMax", kVFieldAttrPrivate)
        .Field<&MinMaxCurve::m_ConstantMin>("m_ConstantMin", kVFieldAttrPrivate)
        .Field<&MinMaxCurve::m_ConstantMax>("m_ConstantMax", kVFieldAttrPrivate)
        .Method<&MinMaxCurve::op_Implicit>("op_Implicit");
    // set_rate works on a value type instance and is registered through kBoxed, while the static
    // SetRate is registered directly.
    Vaxo::ValueType<EmissionModule>(image, "QuorlEngine", "EmissionModule")
        .NestedIn<ParticleSystem>()
        .Field<&EmissionModule::m_ParticleSystem>("m_ParticleSystem", kVFieldAttrPrivate)
        .Method<kBoxed<&EmissionModule::set_rate>>("set_rate")
        .Method<&EmissionModule::SetRate>("SetRate");
}
}
