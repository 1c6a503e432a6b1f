/*
 * Lets scripts edit the inputs of an animation playable and makes the animation playable types
 * known to the runtime. The values here are only handles, a node pointer and a version, so changes
 * go on to the engine through Playables or Playable. Calls that name an existing input pass
 * CheckInputBounds first, which raises on a bad index. CustomAnimationPlayable is the class form:
 * it forwards to the handle it holds, and SetHandle has to fill that handle before Init runs.
 */
#include "ScriptingAPI/Experimental/Director/AnimationPlayable.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine::Experimental::Director
{
// AsPlayable carries over just the pointer and the version, so a change that makes this struct
// larger or smaller than Playable stops the build.
static_assert(sizeof(AnimationPlayable) == sizeof(Playable));

// Raises instead of returning false, which is why callers ignore the result. The accepted range is
// 0 to count - 1: with three inputs, 2 passes and 3 raises.
bool AnimationPlayable::CheckInputBounds(int32_t inputIndex)
{
    if (inputIndex < 0)
        Vaxo::RaiseCoreException("IndexOutOfRangeException", "Index must be greater than 0");
    // The count is the length of a new array that GetInputs fills with one engine query per input,
    // so a check takes longer the more inputs there are.
    const int32_t count = Vaxo::ArrayLengthOrZero(AsPlayable().GetInputs());
    if (inputIndex >= count)
        Vaxo::RaiseCoreException("IndexOutOfRangeException", "inputIndex %d is greater than the number of available inputs (%d).", inputIndex,
                                 count);
    return true;
}

// Names no port on either side (-1). The new index is worked out afterwards from the count: when
// the connection takes it from two to three, the result is 2.
int32_t AnimationPlayable::AddInput(Playable input)
{
    // A refusal raises here, while SetInput and SetInputs report it through their result.
    if (!Playables::Connect(input, AsPlayable(), -1, -1))
        Vaxo::RaiseCoreException("InvalidOperationException", "AddInput Failed. Either the connected playable is incompatible or this "
                                                               "AnimationPlayable type doesn't support adding inputs");
    return get_inputCount() - 1;
}

// The old source is disconnected before the new one is tried, so when Connect returns false the
// input does not get its former source back.
bool AnimationPlayable::SetInput(Playable source, int32_t index)
{
    CheckInputBounds(index);
    if (GetInput(index).IsValid())
        RemoveInput(index);
    return Playables::Connect(source, AsPlayable(), -1, index);
}

// With two inputs and three sources, sources 0 and 1 go to their own index and source 2 is
// appended, as 2 is no longer below the count. With four inputs and two sources, inputs 2 and 3
// end with weight 0.
bool AnimationPlayable::SetInputs(VArrayOf<Playable>* sources)
{
    for (int32_t j = 0; j < get_inputCount(); ++j)
        RemoveInput(j);
    if (sources == nullptr)
        Vaxo::RaiseNullReferenceException();
    // Collects the results with OR: one accepted source is enough for true, and a refused one does
    // not end the loop.
    bool connected = false;
    int32_t i = 0;
    for (; i < Vaxo::ArrayLengthOrZero(sources); ++i)
    {
        const Playable source = Vaxo::ArrayAt<Playable>(sources, i);
        connected |= Playables::Connect(source, AsPlayable(), -1, i < get_inputCount() ? i : -1);
        // Has to follow Connect: an appended input does not exist until then, and the bounds check
        // in SetInputWeight would raise for its index.
        SetInputWeight(i, 1.0f);
    }
    // Carries on from where the sources ended. The count is read afresh because the loop above may
    // have appended inputs.
    for (; i < get_inputCount(); ++i)
        SetInputWeight(i, 0.0f);
    return connected;
}

bool AnimationPlayable::RemoveInput(int32_t index)
{
    CheckInputBounds(index);
    Playables::Disconnect(AsPlayable(), index);
    return true;
}

bool AnimationPlayable::RemoveAllInputs()
{
    // Read once, so the loop's limit stays fixed while inputs are being disconnected.
    const int32_t count = get_inputCount();
    for (int32_t i = 0; i < count; ++i)
        RemoveInput(i);
    return true;
}

// The check belongs here because Playable::SetInputWeight hands its index to the engine as it is.
bool AnimationPlayable::SetInputWeight(int32_t inputIndex, float weight)
{
    CheckInputBounds(inputIndex);
    AsPlayable().SetInputWeight(inputIndex, weight);
    return true;
}

// The type test comes first because unboxing reads the object as this very type. A boxed Playable
// with the same pointer and version is therefore not equal.
bool AnimationPlayable::Equals(VObject* other) const
{
    return IsBoxedExactly<AnimationPlayable>(other) && AsPlayable() == UnboxedAs<AnimationPlayable>(other).AsPlayable();
}

// Each kind is a type of its own, so a clip handle and a mixer handle never compare equal here,
// even with the same two fields. Converted to AnimationPlayable, they compare by the fields alone.
template<EngineAnimationPlayableKind Kind>
bool EngineAnimationPlayable<Kind>::Equals(VObject* other) const
{
    return IsBoxedExactly<EngineAnimationPlayable>(other) && AsAnimation().AsPlayable() == UnboxedAs<EngineAnimationPlayable>(other).AsAnimation().AsPlayable();
}

// Runs as the constructor and only verifies: a handle set beforehand lets it return, anything else
// raises with the class name filled into each %s.
void CustomAnimationPlayable::Init()
{
    if (handle.IsValid())
        return;
    const char* type = klass->name;
    Vaxo::RaiseCoreException("InvalidOperationException",
                             "%s is not allowed to be constructed directly. Use %s.Create or Playables.Create<%s>() instead, so that "
                             "%s has a playable to stand for.",
                             type, type, type, type);
}

// The version comes first in the parameters but second in the handle, so the two are swapped here.
void CustomAnimationPlayable::SetHandle(int32_t version, void* node) { handle = { node, version }; }

AnimationPlayable CustomAnimationPlayable::op_Implicit(CustomAnimationPlayable* playable)
{
    if (playable == nullptr)
        Vaxo::RaiseNullReferenceException();
    return playable->handle;
}

// InternalDestroy takes a Playable pointer, so it gets a converted copy; the handle field itself
// keeps its pointer and version.
void CustomAnimationPlayable::Destroy()
{
    Playable playable = handle.AsPlayable();
    Playables::InternalDestroy(&playable);
}

namespace
{
// Both conversions are registered as op_Implicit and differ in their result type. Instance methods
// go through kBoxed, while the static conversions are registered directly.
template<EngineAnimationPlayableKind Kind>
void RegisterEngineAnimationPlayable(const char* image, const char* nameSpace, const char* name)
{
    using Type = EngineAnimationPlayable<Kind>;
    static_assert(sizeof(Type) == sizeof(Playable));
    Vaxo::ValueType<Type>(image, nameSpace, name)
        .template Field<&Type::m_Handle>("m_Handle", kVFieldAttrPrivate)
        .template Field<&Type::m_Version>("m_Version", kVFieldAttrPrivate).HoldsNoReferences()
        .template Method<kBoxed<&Type::IsValid>>("IsValid")
        .template Method<kBoxed<&Type::Destroy>>("Destroy")
        .template Method<&Type::ToAnimationPlayable>("op_Implicit")
        .template Method<&Type::ToPlayable>("op_Implicit")
        .template Override<kBoxed<&Type::Equals>>("Equals")
        .template Override<kBoxed<&Type::GetHashCode>>("GetHashCode");
}
}

void RegisterAnimationPlayableClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.Experimental.Director";
    Vaxo::ValueType<AnimationPlayable>(image, kNamespace, "AnimationPlayable")
        .Field<&AnimationPlayable::m_Handle>("m_Handle", kVFieldAttrPrivate)
        .Field<&AnimationPlayable::m_Version>("m_Version", kVFieldAttrPrivate).HoldsNoReferences()
        .Method<kBoxed<&AnimationPlayable::AddInput>>("AddInput")
        .Method<kBoxed<&AnimationPlayable::SetInput>>("SetInput")
        .Method<kBoxed<&AnimationPlayable::SetInputs>>("SetInputs")
        .Method<kBoxed<&AnimationPlayable::RemoveInput>>("RemoveInput")
        .Method<kBoxed<&AnimationPlayable::RemoveAllInputs>>("RemoveAllInputs")
        .Method<kBoxed<&AnimationPlayable::SetInputWeight>>("SetInputWeight")
        .Method<kBoxed<&AnimationPlayable::CheckInputBounds>>("CheckInputBounds")
        .Method<kBoxed<&AnimationPlayable::get_inputCount>>("get_inputCount")
        .Method<kBoxed<&AnimationPlayable::GetInput>>("GetInput")
        .Method<kBoxed<&AnimationPlayable::IsValid>>("IsValid")
        .Method<&AnimationPlayable::op_Implicit>("op_Implicit")
        .Override<kBoxed<&AnimationPlayable::Equals>>("Equals")
        .Override<kBoxed<&AnimationPlayable::GetHashCode>>("GetHashCode");

    // The three Virtual entries are the callbacks that scripts override. The director sends them
    // by name, so these strings must stay as they are.
    Vaxo::Class<CustomAnimationPlayable>(image, kNamespace, "CustomAnimationPlayable")
        .Field<&CustomAnimationPlayable::handle>("handle", kVFieldAttrPrivate)
        .Constructor<&CustomAnimationPlayable::Init>()
        .Method<&CustomAnimationPlayable::SetHandle>("SetHandle")
        .Method<&CustomAnimationPlayable::get_handle>("get_handle")
        .Method<&CustomAnimationPlayable::set_handle>("set_handle")
        .Method<&CustomAnimationPlayable::op_Implicit>("op_Implicit")
        .Method<&CustomAnimationPlayable::Destroy>("Destroy")
        .Virtual<&CustomAnimationPlayable::OnSetTime>("OnSetTime")
        .Virtual<&CustomAnimationPlayable::OnSetPlayState>("OnSetPlayState")
        .Virtual<&CustomAnimationPlayable::OnDestroy>("OnDestroy")
        .Method<&CustomAnimationPlayable::get_inputCount>("get_inputCount")
        .Method<&CustomAnimationPlayable::GetInput>("GetInput")
        .Method<&CustomAnimationPlayable::get_outputCount>("get_outputCount")
        .Method<&CustomAnimationPlayable::GetOutput>("GetOutput")
        .Method<&CustomAnimationPlayable::GetInputWeight>("GetInputWeight")
        .Method<&CustomAnimationPlayable::SetInputWeight>("SetInputWeight")
        .Method<&CustomAnimationPlayable::get_playState>("get_playState")
        .Method<&CustomAnimationPlayable::set_playState>("set_playState")
        .Method<&CustomAnimationPlayable::get_time>("get_time")
        .Method<&CustomAnimationPlayable::set_time>("set_time")
        .Method<&CustomAnimationPlayable::get_duration>("get_duration")
        .Method<&CustomAnimationPlayable::set_duration>("set_duration")
        .Method<&CustomAnimationPlayable::AddInput>("AddInput")
        .Method<&CustomAnimationPlayable::SetInput>("SetInput")
        .Method<&CustomAnimationPlayable::SetInputs>("SetInputs")
        .Method<&CustomAnimationPlayable::RemoveInput>("RemoveInput")
        .Method<&CustomAnimationPlayable::RemoveAllInputs>("RemoveAllInputs");
    RegisterEngineAnimationPlayable<EngineAnimationPlayableKind::Clip>(image, kNamespace, "AnimationClipPlayable");
    RegisterEngineAnimationPlayable<EngineAnimationPlayableKind::Mixer>(image, kNamespace, "AnimationMixerPlayable");
    RegisterEngineAnimationPlayable<EngineAnimationPlayableKind::LayerMixer>(image, kNamespace, "AnimationLayerMixerPlayable");
    RegisterEngineAnimationPlayable<EngineAnimationPlayableKind::Controller>(image, kNamespace, "AnimatorControllerPlayable");
}
}
