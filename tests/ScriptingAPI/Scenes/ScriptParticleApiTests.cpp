#include <gtest/gtest.h>

#include "Runtime/Particles/ParticleSystem.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/ParticleSystem.h"

using namespace scenetests;

namespace
{
using ScriptParticleSystem = QuorlEngine::ParticleSystem;
using ScriptMinMaxCurve = QuorlEngine::MinMaxCurve;

ScriptParticleSystem* NewScriptParticleSystem(const char* name)
{
    return QuorlEngine::GameObject::New(ManagedText(name))->AddComponent<ScriptParticleSystem>();
}

::ParticleSystem& NativeParticleSystem(ScriptParticleSystem* system)
{
    return *static_cast<::ParticleSystem*>(static_cast<::Object*>(system->GetNativePointer()));
}
}

TEST(ScriptScenesParticleApi, ARateFromANumberIsAConstantCurveOfThatMaximum)
{
    const ScriptMinMaxCurve curve = ScriptMinMaxCurve::op_Implicit(12.5f);
    EXPECT_EQ(curve.m_Mode, 0);
    EXPECT_EQ(curve.m_ConstantMax, 12.5f);
    EXPECT_EQ(curve.m_ConstantMin, 0.0f);
    EXPECT_EQ(curve.m_CurveMultiplier, 0.0f);
    EXPECT_EQ(curve.m_CurveMin, nullptr);

    ScriptParticleSystem* system = NewScriptParticleSystem("Emitter");
    system->get_emission().set_rate(curve);
    const MinMaxCurve& rate = NativeParticleSystem(system).GetEmissionModule().GetRate();
    EXPECT_EQ(rate.GetMode(), MinMaxCurve::kConstant);
    EXPECT_EQ(rate.Evaluate(0.5f, 0.5f), 12.5f);

    system->get_emission().set_rate(ScriptMinMaxCurve { 3, 0.0f, nullptr, nullptr, 2.0f, 4.0f });
    EXPECT_EQ(rate.GetMode(), MinMaxCurve::kRandomBetweenConstants);
    EXPECT_EQ(rate.Evaluate(0.0f, 0.5f), 3.0f);

    system->set_maxParticles(250);
    EXPECT_EQ(NativeParticleSystem(system).GetInitialModule().maxNumParticles, 250);
}

TEST(ScriptScenesParticleApi, ModulesMadeByHandAndMarshallingByValueAreRefused)
{
    QuorlEngine::EmissionModule handMade { nullptr };
    EXPECT_EQ(RaisedBy([&] { handMade.set_rate(ScriptMinMaxCurve::op_Implicit(1.0f)); }),
              "System.NullReferenceException: Do not create your own module instances, get them from a ParticleSystem instance");
    const std::string notMarshalled =
        "System.NotSupportedException: Cannot marshal field 'm_CurveMin' of type 'MinMaxCurve': Reference type field marshaling is not supported.";
    ScriptMinMaxCurve curve = ScriptMinMaxCurve::op_Implicit(1.0f);
    char native[32] = {};
    EXPECT_EQ(RaisedBy([&] { ScriptMinMaxCurve::MarshalToNative(curve, native); }), notMarshalled);
    EXPECT_EQ(RaisedBy([&] { ScriptMinMaxCurve::MarshalFromNative(native, curve); }), notMarshalled);
}
