/*
 * Bridges managed calls on the legacy animation component and its states to the native objects. A
 * call enters through the table at the end, turns its managed handle into a native reference,
 * converts a name to UTF-8 where it has one, and forwards to the component or state. Clips and
 * states go back as managed wrappers, other results as plain values or managed strings. The bodies
 * keep no state of their own. Bad handles and indices end in managed exceptions, so the forwarding
 * code works on references without null checks.
 */
#include "Runtime/Animator/AnimationComponentBindings.h"

#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationStateWrapper.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
// The lookup throws instead of returning null, which is why the result can be dereferenced at
// once.
Animation& AnimationOf(ManagedObjectPtr self)
{
    return *GetNativeObjectOrThrow<Animation>(self);
}

// A null name reads as the empty one.
std::string NameOf(ManagedStringArg name)
{
    return name.IsNull() ? std::string() : name.ToUtf8Copy();
}

// Reads the native pointer straight out of the managed object's layout. A null handle and a handle
// whose native pointer is null take the same path and raise a managed null reference.
AnimationState& StateOf(ManagedObjectPtr self)
{
    AnimationState* state = self != nullptr ? static_cast<ManagedAnimationStateLayout*>(self)->nativeState : nullptr;
    if (state == nullptr)
        ThrowManagedNullReference("GetRef");
    // Reached only with a state, which relies on the throw above not returning.
    return *state;
}
}

namespace AnimationComponentBindings
{
ManagedObjectPtr GetClip(ManagedObjectPtr self)
{
    AnimationClip* clip = AnimationOf(self).GetClip();
    // A component without a clip reads as null in the script; the check keeps a null clip from
    // reaching the wrapper lookup.
    return clip != nullptr ? GetOrCreateManagedWrapper(clip) : nullptr;
}

void SetWrapMode(ManagedObjectPtr self, int32_t wrapMode) { AnimationOf(self).SetWrapMode(wrapMode); }
void Stop(ManagedObjectPtr animation) { AnimationOf(animation).Stop(); }
bool GetIsPlaying(ManagedObjectPtr self) { return AnimationOf(self).IsPlaying(); }
// The string from NameOf is a temporary that lives until the end of the full expression, so its
// c_str() is valid during the call but must not be kept by the component. The other bodies that
// take a name depend on this too.
bool IsPlaying(ManagedObjectPtr self, ManagedStringArg name) { return AnimationOf(self).IsPlaying(NameOf(name).c_str()); }

bool Play(ManagedObjectPtr self, ManagedStringArg name, int32_t playMode)
{
    // A name without a state is logged by the component; the script still hears true.
    AnimationOf(self).Play(NameOf(name).c_str(), playMode);
    return true;
}

void CrossFade(ManagedObjectPtr self, ManagedStringArg name, float fadeLength, int32_t playMode)
{
    AnimationOf(self).CrossFade(NameOf(name).c_str(), fadeLength, playMode);
}

void Blend(ManagedObjectPtr self, ManagedStringArg name, float targetWeight, float fadeLength)
{
    AnimationOf(self).Blend(NameOf(name).c_str(), targetWeight, fadeLength);
}

ManagedObjectPtr CrossFadeQueued(ManagedObjectPtr self, ManagedStringArg name, float fadeLength, int32_t queueMode, int32_t playMode)
{
    // The script gets a handle to the state that the queued fade returns, and can then adjust it
    // through the State functions below.
    return GetAnimationStateWrapper(AnimationOf(self).CrossFadeQueued(NameOf(name).c_str(), fadeLength, queueMode, playMode));
}

ManagedObjectPtr GetState(ManagedObjectPtr self, ManagedStringArg name)
{
    return GetAnimationStateWrapper(AnimationOf(self).GetState(NameOf(name).c_str()));
}

ManagedObjectPtr GetStateAtIndex(ManagedObjectPtr self, int32_t index)
{
    Animation& animation = AnimationOf(self);
    // With 3 states, indices 0 to 2 pass while -1 and 3 throw. The check has to come before the
    // lookup, as the index arrives unchecked from the script.
    if (index < 0 || index >= animation.GetStateCount())
        ThrowManagedEngineException("Animation State out of bounds!");
    return GetAnimationStateWrapper(animation.GetStateAtIndex(index));
}

int32_t GetStateCount(ManagedObjectPtr self) { return AnimationOf(self).GetStateCount(); }
void SetAnimatePhysics(ManagedObjectPtr self, bool animatePhysics) { AnimationOf(self).SetAnimatePhysics(animatePhysics); }

void StateSetWrapMode(ManagedObjectPtr self, int32_t wrapMode) { StateOf(self).SetWrapMode(wrapMode); }
// The state's time is narrowed to the float that the managed property returns.
float StateGetTime(ManagedObjectPtr self) { return static_cast<float>(StateOf(self).GetTime()); }
void StateSetSpeed(ManagedObjectPtr self, float speed) { StateOf(self).SetSpeed(speed); }
float StateGetSpeed(ManagedObjectPtr self) { return StateOf(self).GetSpeed(); }

float StateGetLength(ManagedObjectPtr self)
{
    AnimationClip* clip = StateOf(self).GetClip();
    // A state without a clip has length 0 and raises no exception.
    return clip != nullptr ? clip->GetLength() : 0.0f;
}

ManagedStringPtr StateGetName(ManagedObjectPtr self)
{
    const EngineString& name = StateOf(self).GetName();
    // The length is passed along with the characters, so the managed string does not depend on
    // finding a terminator.
    return NewManagedStringUtf8Len(name.c_str(), static_cast<int32_t>(name.size()));
}

// Written as given: the managed enum is trusted.
void StateSetBlendMode(ManagedObjectPtr self, int32_t blendMode) { StateOf(self).SetBlendMode(blendMode); }
}

namespace
{
using namespace AnimationComponentBindings;
// Pairs a managed method's full name with its native body. The name is the only link between the
// two sides, so renaming a managed method means changing its string here.
const InternalCallRegistration kAnimationInternalCalls[] = {
    { "QuorlEngine.Animation::get_clip", Vaxo::BodyOf(&GetClip) },
    { "QuorlEngine.Animation::set_wrapMode", Vaxo::BodyOf(&SetWrapMode) },
    { "QuorlEngine.Animation::INTERNAL_CALL_Stop", Vaxo::BodyOf(&Stop) },
    { "QuorlEngine.Animation::get_isPlaying", Vaxo::BodyOf(&GetIsPlaying) },
    { "QuorlEngine.Animation::IsPlaying", Vaxo::BodyOf(&IsPlaying) },
    { "QuorlEngine.Animation::Play", Vaxo::BodyOf(&Play) },
    { "QuorlEngine.Animation::CrossFade", Vaxo::BodyOf(&CrossFade) },
    { "QuorlEngine.Animation::Blend", Vaxo::BodyOf(&Blend) },
    { "QuorlEngine.Animation::CrossFadeQueued", Vaxo::BodyOf(&CrossFadeQueued) },
    { "QuorlEngine.Animation::GetState", Vaxo::BodyOf(&GetState) },
    { "QuorlEngine.Animation::GetStateAtIndex", Vaxo::BodyOf(&GetStateAtIndex) },
    { "QuorlEngine.Animation::GetStateCount", Vaxo::BodyOf(&GetStateCount) },
    { "QuorlEngine.Animation::set_animatePhysics", Vaxo::BodyOf(&SetAnimatePhysics) },
    { "QuorlEngine.AnimationState::set_wrapMode", Vaxo::BodyOf(&StateSetWrapMode) },
    { "QuorlEngine.AnimationState::get_time", Vaxo::BodyOf(&StateGetTime) },
    { "QuorlEngine.AnimationState::set_speed", Vaxo::BodyOf(&StateSetSpeed) },
    { "QuorlEngine.AnimationState::get_speed", Vaxo::BodyOf(&StateGetSpeed) },
    { "QuorlEngine.AnimationState::get_length", Vaxo::BodyOf(&StateGetLength) },
    { "QuorlEngine.AnimationState::get_name", Vaxo::BodyOf(&StateGetName) },
    { "QuorlEngine.AnimationState::set_blendMode", Vaxo::BodyOf(&StateSetBlendMode) },
};
}

InternalCallModule AnimationComponentBindings::GetInternalCalls()
{
    // The module points at the table, which has static storage and so outlives the call. The count
    // comes from the array's size, so a new row is included without further change.
    return { "Animation", kAnimationInternalCalls, sizeof(kAnimationInternalCalls) / sizeof(kAnimationInternalCalls[0]) };
}
