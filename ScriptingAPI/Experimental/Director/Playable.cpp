/*
 * Carries script calls on playable handles over to the engine's internal functions and registers
 * the handle types with the runtime. A handle is only a pointer and a version, and nothing about
 * the playable is cached, so each query asks the engine again. Playables does the connecting,
 * disconnecting and destroying for the other types, whose own handles are converted to Playable
 * first. ScriptPlayable is the class form and depends on SetHandle having been called before its
 * handle is used.
 */
#include "ScriptingAPI/Experimental/Director/Playable.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine::Experimental::Director
{
// The engine receives handles by address, so the layout matters as well as the size: an 8-byte
// pointer, the version at offset 8, then 4 bytes of padding to reach 16. A build with 4-byte
// pointers fails here.
static_assert(sizeof(Playable) == 16 && offsetof(Playable, m_Version) == 8);
static_assert(sizeof(GenericMixerPlayable) == sizeof(Playable));

namespace
{
// Joins adjacent string literals into one full method name, so the arguments must be literals. The
// first use below gives
// "QuorlEngine.Experimental.Director.Playable::INTERNAL_CALL_IsValidInternal(QuorlEngine.Experimental.Director.Playable&)".
#define DIRECTOR_CALL(klass, member, arguments) "QuorlEngine.Experimental.Director." klass "::" member "(" arguments ")"
// The trailing & marks a parameter passed by reference, which is a Playable* in the function types
// below.
#define PLAYABLE_REF "QuorlEngine.Experimental.Director.Playable&"
// In each of these entries the function type and the text describe the same signature separately.
// The compiler cannot compare them, so a change to one has to be made in the other by hand.
Vaxo::InternalCall<bool (*)(Playable*)> s_IsValid(DIRECTOR_CALL("Playable", "INTERNAL_CALL_IsValidInternal", PLAYABLE_REF));
Vaxo::InternalCall<PlayState (*)(Playable*)> s_GetPlayState(DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetPlayStateInternal", PLAYABLE_REF));
Vaxo::InternalCall<void (*)(Playable*, PlayState)> s_SetPlayState(
    DIRECTOR_CALL("Playable", "INTERNAL_CALL_SetPlayStateInternal", PLAYABLE_REF ",QuorlEngine.Experimental.Director.PlayState"));
Vaxo::InternalCall<double (*)(Playable*)> s_PlayableGetTime(DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetTimeInternal", PLAYABLE_REF));
Vaxo::InternalCall<void (*)(Playable*, double)> s_PlayableSetTime(DIRECTOR_CALL("Playable", "INTERNAL_CALL_SetTimeInternal", PLAYABLE_REF ",System.Double"));
Vaxo::InternalCall<double (*)(Playable*)> s_GetDuration(DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetDurationInternal", PLAYABLE_REF));
Vaxo::InternalCall<void (*)(Playable*, double)> s_SetDuration(
    DIRECTOR_CALL("Playable", "INTERNAL_CALL_SetDurationInternal", PLAYABLE_REF ",System.Double"));
Vaxo::InternalCall<int32_t (*)(Playable*)> s_GetInputCount(DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetInputCountInternal", PLAYABLE_REF));
Vaxo::InternalCall<int32_t (*)(Playable*)> s_GetOutputCount(DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetOutputCountInternal", PLAYABLE_REF));
// The resulting handle comes back through the last pointer, not as a return value; s_GetOutput
// works the same way.
Vaxo::InternalCall<void (*)(Playable*, int32_t, Playable*)> s_GetInput(
    DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetInputInternal", PLAYABLE_REF ",System.Int32," PLAYABLE_REF));
Vaxo::InternalCall<void (*)(Playable*, int32_t, Playable*)> s_GetOutput(
    DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetOutputInternal", PLAYABLE_REF ",System.Int32," PLAYABLE_REF));
Vaxo::InternalCall<void (*)(Playable*, int32_t, float)> s_SetInputWeight(
    DIRECTOR_CALL("Playable", "INTERNAL_CALL_SetInputWeightFromIndexInternal", PLAYABLE_REF ",System.Int32,System.Single"));
Vaxo::InternalCall<float (*)(Playable*, int32_t)> s_GetInputWeight(
    DIRECTOR_CALL("Playable", "INTERNAL_CALL_GetInputWeightInternal", PLAYABLE_REF ",System.Int32"));
// Two handles of the same type and two ports of the same type follow each other, so swapped
// arguments would still compile: source and target first, then the source's output port and the
// target's input port.
Vaxo::InternalCall<bool (*)(Playable*, Playable*, int32_t, int32_t)> s_Connect(
    DIRECTOR_CALL("Playables", "INTERNAL_CALL_ConnectInternal", PLAYABLE_REF "," PLAYABLE_REF ",System.Int32,System.Int32"));
Vaxo::InternalCall<void (*)(Playable*, int32_t)> s_Disconnect(
    DIRECTOR_CALL("Playables", "INTERNAL_CALL_DisconnectInternal", PLAYABLE_REF ",System.Int32"));
Vaxo::InternalCall<void (*)(Playable*)> s_PlayableInternalDestroy(DIRECTOR_CALL("Playables", "INTERNAL_CALL_InternalDestroy", PLAYABLE_REF));
// Unlike the calls above, this one takes the handle split into its pointer and version, with the
// wanted type as an object.
Vaxo::InternalCall<VObject* (*)(VObject*, void*, int32_t)> s_CastTo(
    DIRECTOR_CALL("Playables", "CastToInternal", "System.Type,System.IntPtr,System.Int32"));
Vaxo::InternalCall<void (*)(GenericMixerPlayable*)> s_CreateGenericMixer(
    DIRECTOR_CALL("GenericMixerPlayable", "InternalCreate", "QuorlEngine.Experimental.Director.GenericMixerPlayable&"));
#undef PLAYABLE_REF
#undef DIRECTOR_CALL
}

// This and the accessors below pass the address of the handle they are called on, not of a copy.
bool Playable::IsValid() { return s_IsValid.Get()(this); }
PlayState Playable::get_playState() { return s_GetPlayState.Get()(this); }
void Playable::set_playState(PlayState value) { s_SetPlayState.Get()(this, value); }
double Playable::get_time() { return s_PlayableGetTime.Get()(this); }
void Playable::set_time(double value) { s_PlayableSetTime.Get()(this, value); }
double Playable::get_duration() { return s_GetDuration.Get()(this); }
void Playable::set_duration(double value) { s_SetDuration.Get()(this, value); }
int32_t Playable::get_inputCount() { return s_GetInputCount.Get()(this); }
int32_t Playable::get_outputCount() { return s_GetOutputCount.Get()(this); }

Playable Playable::GetInput(int32_t inputPort)
{
    // Starts zeroed, so the result is a null pointer with version 0 if the engine writes nothing
    // into it.
    Playable input {};
    s_GetInput.Get()(this, inputPort, &input);
    return input;
}

Playable Playable::GetOutput(int32_t outputPort)
{
    Playable output {};
    s_GetOutput.Get()(this, outputPort, &output);
    return output;
}

// Builds a new array on each call, in which element i is the handle from input port i. It is a
// snapshot: connections made later do not show in an array already returned.
VArrayOf<Playable>* Playable::GetInputs()
{
    const int32_t count = get_inputCount();
    VArrayOf<Playable>* inputs = Vaxo::NewArrayOf<Playable>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<Playable>(inputs, i) = GetInput(i);
    return inputs;
}

// The index goes to the engine unchecked here and in SetInputWeight; the managed range check
// exists only in AnimationPlayable.
float Playable::GetInputWeight(int32_t index) { return s_GetInputWeight.Get()(this, index); }
void Playable::SetInputWeight(int32_t inputIndex, float weight) { s_SetInputWeight.Get()(this, inputIndex, weight); }
void Playable::Destroy() { Playables::InternalDestroy(this); }

// The exact type test guards the unboxing: the right side of && runs only once the object is known
// to be a boxed Playable.
bool Playable::Equals(VObject* other) const { return IsBoxedExactly<Playable>(other) && *this == UnboxedAs<Playable>(other); }

// The pointer alone does not settle it: handles on the same node with versions 3 and 4 are
// different.
bool operator==(Playable a, Playable b) { return a.m_Handle == b.m_Handle && a.m_Version == b.m_Version; }
bool operator!=(Playable a, Playable b) { return !(a == b); }

// Both handles arrive by value, so the engine gets the addresses of local copies and the caller's
// handles stay unchanged. The result is the engine's own answer; turning a refusal into an
// exception is left to callers such as AnimationPlayable::AddInput.
bool Playables::Connect(Playable source, Playable target, int32_t sourceOutputPort, int32_t targetInputPort)
{
    return s_Connect.Get()(&source, &target, sourceOutputPort, targetInputPort);
}

void Playables::Disconnect(Playable target, int32_t inputPort) { s_Disconnect.Get()(&target, inputPort); }
// Passes the caller's pointer straight on, whereas Disconnect above hands over the address of its
// own copy.
void Playables::InternalDestroy(Playable* playable) { s_PlayableInternalDestroy.Get()(playable); }

VObject* Playables::CastToInternal(VObject* type, void* handle, int32_t version) { return s_CastTo.Get()(type, handle, version); }

// Needs no existing handle: the engine fills in the zeroed one, which is then returned by value.
GenericMixerPlayable GenericMixerPlayable::Create()
{
    GenericMixerPlayable mixer {};
    s_CreateGenericMixer.Get()(&mixer);
    return mixer;
}

void GenericMixerPlayable::Destroy()
{
    // InternalDestroy accepts only a Playable, so the mixer's two fields are copied into one; the
    // mixer value itself is not changed.
    Playable playable = op_Implicit(*this);
    Playables::InternalDestroy(&playable);
}

// The parameters come as version, then node, but Playable stores the node first.
void ScriptPlayable::SetHandle(int32_t version, void* node) { handle = { node, version }; }

void RegisterPlayableClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.Experimental.Director";
    Vaxo::Enum<PlayState>(image, kNamespace, "PlayState").Value("Paused", PlayState::Paused).Value("Playing", PlayState::Playing);
    // get_deltaTime has no field behind it: it subtracts the two doubles and only then narrows to
    // float. Near 100000 neighbouring floats are about 0.0078 apart, so narrowing first would
    // distort a step of 0.02.
    Vaxo::ValueType<FrameData>(image, kNamespace, "FrameData")
        .Field<&FrameData::m_UpdateId>("m_UpdateId", kVFieldAttrPrivate)
        .Field<&FrameData::m_Time>("m_Time", kVFieldAttrPrivate)
        .Field<&FrameData::m_LastTime>("m_LastTime", kVFieldAttrPrivate)
        .Field<&FrameData::m_TimeScale>("m_TimeScale", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<kBoxed<&FrameData::get_updateId>>("get_updateId")
        .Method<kBoxed<&FrameData::get_time>>("get_time")
        .Method<kBoxed<&FrameData::get_lastTime>>("get_lastTime")
        .Method<kBoxed<&FrameData::get_deltaTime>>("get_deltaTime")
        .Method<kBoxed<&FrameData::get_timeScale>>("get_timeScale");

    // The casts on the two operators pick the overloads that take two Playables, since the address
    // of an overloaded function is ambiguous without a target type.
    Vaxo::ValueType<Playable>(image, kNamespace, "Playable")
        .Field<&Playable::m_Handle>("m_Handle", kVFieldAttrPrivate)
        .Field<&Playable::m_Version>("m_Version", kVFieldAttrPrivate).HoldsNoReferences()
        .Method<kBoxed<&Playable::IsValid>>("IsValid")
        .Method<kBoxed<&Playable::get_playState>>("get_playState")
        .Method<kBoxed<&Playable::set_playState>>("set_playState")
        .Method<kBoxed<&Playable::get_time>>("get_time")
        .Method<kBoxed<&Playable::set_time>>("set_time")
        .Method<kBoxed<&Playable::get_duration>>("get_duration")
        .Method<kBoxed<&Playable::set_duration>>("set_duration")
        .Method<kBoxed<&Playable::get_inputCount>>("get_inputCount")
        .Method<kBoxed<&Playable::get_outputCount>>("get_outputCount")
        .Method<kBoxed<&Playable::GetInput>>("GetInput")
        .Method<kBoxed<&Playable::GetOutput>>("GetOutput")
        .Method<kBoxed<&Playable::GetInputs>>("GetInputs")
        .Method<kBoxed<&Playable::GetInputWeight>>("GetInputWeight")
        .Method<kBoxed<&Playable::SetInputWeight>>("SetInputWeight")
        .Method<kBoxed<&Playable::Destroy>>("Destroy")
        .Method<static_cast<bool (*)(Playable, Playable)>(&operator==)>("op_Equality")
        .Method<static_cast<bool (*)(Playable, Playable)>(&operator!=)>("op_Inequality")
        .Override<kBoxed<&Playable::Equals>>("Equals")
        .Override<kBoxed<&Playable::GetHashCode>>("GetHashCode");

    // These are all static, so they are registered without the kBoxed wrapper that the value
    // types' instance methods use.
    Vaxo::Class<Playables>(image, kNamespace, "Playables")
        .Method<&Playables::Connect>("Connect")
        .Method<&Playables::Disconnect>("Disconnect")
        .Method<&Playables::InternalDestroy>("InternalDestroy")
        .Method<&Playables::CastToInternal>("CastToInternal");

    Vaxo::ValueType<GenericMixerPlayable>(image, kNamespace, "GenericMixerPlayable")
        .Field<&GenericMixerPlayable::m_Handle>("m_Handle", kVFieldAttrPrivate)
        .Field<&GenericMixerPlayable::m_Version>("m_Version", kVFieldAttrPrivate).HoldsNoReferences()
        .Method<&GenericMixerPlayable::Create>("Create")
        .Method<kBoxed<&GenericMixerPlayable::Destroy>>("Destroy")
        .Method<&GenericMixerPlayable::op_Implicit>("op_Implicit");

    // The handle is registered without the private attribute that the handle fields of the value
    // types carry.
    Vaxo::Class<ScriptPlayable>(image, kNamespace, "ScriptPlayable")
        .Field<&ScriptPlayable::handle>("handle")
        .Method<&ScriptPlayable::SetHandle>("SetHandle")
        .Method<&ScriptPlayable::Destroy>("Destroy");
}
}
