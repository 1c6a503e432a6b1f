/*
 * Gives scripts their random numbers by forwarding each static member to an engine function found
 * by its managed signature. The generator's state is kept on the engine's side, so InitState and
 * set_state influence the draws of every later caller. State and Quaternion values cross the
 * boundary through pointers, plain numbers directly.
 */
#include "ScriptingAPI/Random.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
// Each pointer type mirrors the signature in its string: System.Int32 becomes int32_t,
// System.Single becomes float, and a trailing & becomes a pointer parameter. Change both together.
Vaxo::InternalCall<void (*)(int32_t)> s_InitState("QuorlEngine.Random::InitState(System.Int32)");
Vaxo::InternalCall<void (*)(Random::State*)> s_GetState("QuorlEngine.Random::INTERNAL_get_state(QuorlEngine.Random/State&)");
Vaxo::InternalCall<void (*)(const Random::State*)> s_SetState("QuorlEngine.Random::INTERNAL_set_state(QuorlEngine.Random/State&)");
Vaxo::InternalCall<float (*)(float, float)> s_Range("QuorlEngine.Random::Range(System.Single,System.Single)");
Vaxo::InternalCall<int32_t (*)(int32_t, int32_t)> s_RangeInt("QuorlEngine.Random::RandomRangeInt(System.Int32,System.Int32)");
Vaxo::InternalCall<float (*)()> s_GetValue("QuorlEngine.Random::get_value()");
Vaxo::InternalCall<void (*)(Quaternion*)> s_GetRotation("QuorlEngine.Random::INTERNAL_get_rotation(QuorlEngine.Quaternion&)");
}

// Four 32-bit words make 4 * 4 = 16 bytes without padding. The engine fills and reads this record
// through a raw pointer, so its size must not drift.
static_assert(sizeof(Random::State) == 16);

void Random::InitState(int32_t seed) { s_InitState.Get()(seed); }

Random::State Random::get_state()
{
    State state{};
    s_GetState.Get()(&state);
    return state;
}

void Random::set_state(State state) { s_SetState.Get()(&state); }
float Random::Range(float min, float max) { return s_Range.Get()(min, max); }
int32_t Random::RangeInt(int32_t min, int32_t max) { return s_RangeInt.Get()(min, max); }
float Random::get_value() { return s_GetValue.Get()(); }

Quaternion Random::get_rotation()
{
    Quaternion rotation{};
    s_GetRotation.Get()(&rotation);
    return rotation;
}

void RegisterRandomClass(const char* image)
{
    Vaxo::ValueType<Random::State>(image, "QuorlEngine", "Random/State")
        .Field<&Random::State::s0>("s0", kVFieldAttrPrivate).Field<&Random::State::s1>("s1", kVFieldAttrPrivate)
        .Field<&Random::State::s2>("s2", kVFieldAttrPrivate).Field<&Random::State::s3>("s3", kVFieldAttrPrivate)
        .HoldsNoReferences();
    // RangeInt is registered under the script name Range as well; the integer parameters tell that
    // overload from the float one.
    Vaxo::Class<Random>(image, "QuorlEngine", "Random")
        .Method<&Random::InitState>("InitState").Method<&Random::get_state>("get_state").Method<&Random::set_state>("set_state")
        .Method<&Random::Range>("Range").Method<&Random::RangeInt>("Range").Method<&Random::get_value>("get_value")
        .Method<&Random::get_rotation>("get_rotation");
}
}
