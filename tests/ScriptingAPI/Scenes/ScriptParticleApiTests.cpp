/*
 * Checks that particle settings made through the script classes arrive in the native particle
 * system. Rates are written as numbers, pairs of constants or curves through the managed emission
 * module, then read back from the native one as mode, scalar, keys and evaluated values. In the
 * script record mode 0 is a constant, 1 a curve and 3 a random value between two constants; its
 * fields in order are mode, multiplier, minimum curve, maximum curve, minimum constant and maximum
 * constant.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/AnimationCurve.h"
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
    // The pointer is taken as the base ::Object first and then cast down. Nothing is checked, so
    // the system must still have its native object.
    return *static_cast<::ParticleSystem*>(static_cast<::Object*>(system->GetNativePointer()));
}

// A managed curve rising from 0 at time 0 to the value at time 1.
QuorlEngine::AnimationCurve* RisingCurve(float value)
{
    // The managed curve is constructed before its native curve is fetched from it; the keys then
    // go straight into the native one.
    auto* curve = reinterpret_cast<QuorlEngine::AnimationCurve*>(NewManagedObject(VClassOf<QuorlEngine::AnimationCurve>::Get()));
    RunManagedDefaultConstructorLogged(reinterpret_cast<ManagedObjectPtr>(curve));
    ::AnimationCurve& native = *NativeRecordField<::AnimationCurve>(reinterpret_cast<ManagedObjectPtr>(curve));
    // Both slopes equal the value, which makes the curve a straight line: with the value 3 it
    // reads 1.5 at time 0.5.
    native.AddKey(::AnimationCurve::Key(0.0f, 0.0f, value, value));
    native.AddKey(::AnimationCurve::Key(1.0f, value, value, value));
    return curve;
}
}

TEST(ScriptScenesParticleApi, ARateFromANumberIsAConstantCurveOfThatMaximum)
{
    // The conversion fills in the mode and the maximum; the remaining fields checked here stay
    // zero or null.
    const ScriptMinMaxCurve curve = ScriptMinMaxCurve::op_Implicit(12.5f);
    EXPECT_EQ(curve.m_Mode, 0);
    EXPECT_EQ(curve.m_ConstantMax, 12.5f);
    EXPECT_EQ(curve.m_ConstantMin, 0.0f);
    EXPECT_EQ(curve.m_CurveMultiplier, 0.0f);
    EXPECT_EQ(curve.m_CurveMin, nullptr);

    ScriptParticleSystem* system = NewScriptParticleSystem("Emitter");
    system->get_emission().set_rate(curve);
    // This is a reference to the live native curve, so the second write below shows through it
    // without fetching it again.
    const MinMaxCurve& rate = NativeParticleSystem(system).GetEmissionModule().GetRate();
    EXPECT_EQ(rate.GetMode(), MinMaxCurve::kConstant);
    EXPECT_EQ(rate.Evaluate(0.5f, 0.5f), 12.5f);

    system->get_emission().set_rate(ScriptMinMaxCurve { 3, 0.0f, nullptr, nullptr, 2.0f, 4.0f });
    EXPECT_EQ(rate.GetMode(), MinMaxCurve::kRandomBetweenConstants);
    // A draw of 0.5 lies halfway between the constants: 2 + (4 - 2) * 0.5 = 3.
    EXPECT_EQ(rate.Evaluate(0.0f, 0.5f), 3.0f);

    system->set_maxParticles(250);
    EXPECT_EQ(NativeParticleSystem(system).GetInitialModule().maxNumParticles, 250);
}

TEST(ScriptScenesParticleApi, ModulesMadeByHandAndMarshallingByValueAreRefused)
{
    // A module built without a particle system has nothing to write to and must say so.
    QuorlEngine::EmissionModule handMade { nullptr };
    EXPECT_EQ(RaisedBy([&] { handMade.set_rate(ScriptMinMaxCurve::op_Implicit(1.0f)); }),
              "System.NullReferenceException: Do not create your own module instances, get them from a ParticleSystem instance");
    // The record holds references to managed curves, so both directions of marshalling are refused
    // with the same message.
    const std::string notMarshalled =
        "System.NotSupportedException: Cannot marshal field 'm_CurveMin' of type 'MinMaxCurve': Reference type field marshaling is not supported.";
    ScriptMinMaxCurve curve = ScriptMinMaxCurve::op_Implicit(1.0f);
    char native[32] = {};
    EXPECT_EQ(RaisedBy([&] { ScriptMinMaxCurve::MarshalToNative(curve, native); }), notMarshalled);
    EXPECT_EQ(RaisedBy([&] { ScriptMinMaxCurve::MarshalFromNative(native, curve); }), notMarshalled);
}

TEST(ScriptScenesParticleApi, RatesBecomeTheStoredCurveFormInEachMode)
{
    ScriptParticleSystem* system = NewScriptParticleSystem("Rates");
    const MinMaxCurve& rate = NativeParticleSystem(system).GetEmissionModule().GetRate();
    struct Case
    {
        float constantMin, constantMax;
        float scalar, minKey, maxKey;
    };
    // The scalar is the larger of the two constants but at least 0.001, and the keys are the
    // constants divided by it. So 2 and 6 give scalar 6 with keys 1/3 and 1; two zeros give 0.001
    // with zero keys and no division by zero; 4 and 1 give scalar 4 with keys 1 and 0.25.
    for (const Case& c : {Case{2, 6, 6, 1.0f / 3.0f, 1}, Case{0, 0, 0.001f, 0, 0}, Case{4, 1, 4, 1, 0.25f}})
    {
        system->get_emission().set_rate(ScriptMinMaxCurve{3, 0.0f, nullptr, nullptr, c.constantMin, c.constantMax});
        EXPECT_EQ(rate.GetMode(), MinMaxCurve::kRandomBetweenConstants);
        EXPECT_FLOAT_EQ(rate.GetScalar(), c.scalar) << c.constantMin << ", " << c.constantMax;
        EXPECT_FLOAT_EQ(rate.GetMinCurve().GetKey(0).value, c.minKey);
        EXPECT_FLOAT_EQ(rate.GetMaxCurve().GetKey(0).value, c.maxKey);
    }
    // The last case is still in force, and its minimum of 4 above its maximum of 1 is not swapped:
    // 4 * 1 = 4 at one end and 4 * 0.25 = 1 at the other.
    EXPECT_FLOAT_EQ(rate.Evaluate(0.0f, 0.0f), 4.0f) << "the minimum constant at one end of the draw";
    EXPECT_FLOAT_EQ(rate.Evaluate(0.0f, 1.0f), 1.0f) << "the maximum constant at the other";

    system->get_emission().set_rate(ScriptMinMaxCurve{1, 7.0f, nullptr, nullptr, 0.0f, 0.0f});
    EXPECT_EQ(rate.GetMode(), MinMaxCurve::kCurve);
    for (const float t : {0.0f, 0.5f, 1.0f})
        EXPECT_FLOAT_EQ(rate.Evaluate(t, 0.5f), 7.0f) << "no curve: a constant of the multiplier";

    system->get_emission().set_rate(ScriptMinMaxCurve{1, 2.0f, nullptr, reinterpret_cast<VObject*>(RisingCurve(3.0f)), 0.0f, 0.0f});
    // At time 0.5 the curve reads 1.5, and the multiplier 2 makes it 3.
    EXPECT_NEAR(rate.Evaluate(0.5f, 0.5f), 3.0f, 1e-4f) << "the managed curve's keys under the multiplier";
    EXPECT_TRUE(NativeParticleSystem(system).GetState().settingsDirty);
}

TEST(ScriptScenesParticleApi, TheLimitIsNeverNegativeAndADestroyedSystemRaises)
{
    ScriptParticleSystem* system = NewScriptParticleSystem("Limit");
    // A negative limit is stored as 0.
    system->set_maxParticles(-5);
    EXPECT_EQ(NativeParticleSystem(system).GetInitialModule().maxNumParticles, 0);
    // Destroying the game object takes its particle system along; the managed shell remains, and
    // using it raises.
    QuorlEngine::Object::DestroyImmediate(system->get_gameObject());
    EXPECT_EQ(RaisedBy([&] { system->set_maxParticles(10); }), "System.NullReferenceException: ");
}
