/*
 * Defines the managed animation records: states, animator state, transition and clip information,
 * and events. Compile-time checks tie their layouts to the structures the engine uses for the same
 * data, so a field moved on one side stops the build. The name queries compare hashes, and the
 * event getters check who fired the event before handing out its data. The registration function
 * describes all five types to the runtime, with the value types marked as free of references and
 * their methods wrapped for boxed values.
 */
#include "ScriptingAPI/AnimationClasses.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animation/AnimationStateWrapper.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
// The records add fields to VObject's, so they are not standard-layout; g++ still gives their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(AnimationState, m_Ptr) == offsetof(ManagedAnimationStateLayout, nativeState));
// Within this namespace the plain name is the scripting struct and the :: name is the engine's.
// Only total size is compared here, so the order of the fields is not covered by this check.
static_assert(sizeof(AnimatorStateInfo) == sizeof(::AnimatorStateInfo));
static_assert(sizeof(AnimatorClipInfo) == sizeof(::AnimatorClipInfo));
// One check per event field, matched by offset. A new field in the record needs its own line here
// and a counterpart in the engine's layout.
static_assert(offsetof(AnimationEvent, m_Time) == offsetof(ManagedAnimationEventLayout, time));
static_assert(offsetof(AnimationEvent, m_FunctionName) == offsetof(ManagedAnimationEventLayout, functionName));
// The names differ across the two sides: the string parameter is data in the engine's layout, and
// the state sender further down is animationState.
static_assert(offsetof(AnimationEvent, m_StringParameter) == offsetof(ManagedAnimationEventLayout, data));
static_assert(offsetof(AnimationEvent, m_ObjectReferenceParameter) == offsetof(ManagedAnimationEventLayout, objectReferenceParameter));
static_assert(offsetof(AnimationEvent, m_FloatParameter) == offsetof(ManagedAnimationEventLayout, floatParameter));
static_assert(offsetof(AnimationEvent, m_IntParameter) == offsetof(ManagedAnimationEventLayout, intParameter));
static_assert(offsetof(AnimationEvent, m_MessageOptions) == offsetof(ManagedAnimationEventLayout, messageOptions));
static_assert(offsetof(AnimationEvent, m_Source) == offsetof(ManagedAnimationEventLayout, source));
static_assert(offsetof(AnimationEvent, m_StateSender) == offsetof(ManagedAnimationEventLayout, animationState));
static_assert(offsetof(AnimationEvent, m_AnimatorStateInfo) == offsetof(ManagedAnimationEventLayout, stateInfo));
static_assert(offsetof(AnimationEvent, m_AnimatorClipInfo) == offsetof(ManagedAnimationEventLayout, clipInfo));
#pragma GCC diagnostic pop
static_assert(sizeof(AnimationEvent) == sizeof(ManagedAnimationEventLayout));

// Registered as the managed constructor of the class, so it sets every field itself. A field added
// to the record needs a starting value here too.
void AnimationEvent::Construct()
{
    m_Time = 0.0f;
    // Both strings start as the runtime's empty string object instead of null.
    m_FunctionName = Vaxo::GetEmptyString();
    m_StringParameter = Vaxo::GetEmptyString();
    m_ObjectReferenceParameter = nullptr;
    m_FloatParameter = 0.0f;
    m_IntParameter = 0;
    m_MessageOptions = 0;
    // No sender yet, so the getters that check the source report an error until an event has
    // really been fired.
    m_Source = kSourceNone;
    m_StateSender = nullptr;
    m_AnimatorStateInfo = AnimatorStateInfo();
    m_AnimatorClipInfo = AnimatorClipInfo();
}

// Checked against a plain number, unlike the two structs above, which are compared with engine
// types.
static_assert(sizeof(AnimatorTransitionInfo) == 24);

namespace
{
// Only reports: the getters go on and return the stored field after calling this.
void LogEventSourceMismatch(const char* text)
{
    Debug::LogError(Vaxo::NewStringUtf8(text));
}
}

// Accepts any of the three stored hashes. With m_FullPath 11, m_Name 22 and m_Path 33, a name
// hashing to 22 or 33 matches and one hashing to 44 does not. The text itself is not kept, so
// equal hashes count as equal names.
bool AnimatorStateInfo::IsName(VString* name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_FullPath || hash == m_Name || hash == m_Path;
}

// The argument is hashed on each call; code that tests often can hash once and compare with
// get_tagHash.
bool AnimatorStateInfo::IsTag(VString* tag) const
{
    return Animator::StringToHash(tag) == m_Tag;
}

// Checks two hashes, as a transition has no m_Path. The user name is left out on purpose of the
// query: a match on it alone gives false here and is what IsUserName tests.
bool AnimatorTransitionInfo::IsName(VString* name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_FullPath;
}

bool AnimatorTransitionInfo::IsUserName(VString* name) const
{
    return Animator::StringToHash(name) == m_UserName;
}

// Asks for a legacy source, whereas the next two getters ask for an animator. On a mismatch the
// error is logged and the stored sender is still returned, which is null for an event that was
// only constructed.
AnimationState* AnimationEvent::get_animationState()
{
    if (m_Source != kSourceLegacy)
        LogEventSourceMismatch("AnimationEvent was not fired by an Animation component; its animationState is not set.");
    return m_StateSender;
}

// Returns a copy, so changing the result does not alter the event. After a mismatch the copy holds
// whatever is stored, which is a default value in a newly constructed event.
AnimatorStateInfo AnimationEvent::get_animatorStateInfo()
{
    if (m_Source != kSourceAnimator)
        LogEventSourceMismatch("AnimationEvent was not fired by an Animator; its animatorStateInfo is not set.");
    return m_AnimatorStateInfo;
}

AnimatorClipInfo AnimationEvent::get_animatorClipInfo()
{
    if (m_Source != kSourceAnimator)
        LogEventSourceMismatch("AnimationEvent was not fired by an Animator; its animatorClipInfo is not set.");
    return m_AnimatorClipInfo;
}

// The strings are the names managed code sees, so renaming a C++ member must leave them alone.
// AnimationEvent comes last, after the types its own fields use.
void RegisterAnimationClasses(const char* image)
{
    // m_Ptr is the field whose offset is checked against nativeState at the top.
    Vaxo::Class<AnimationState>(image, "QuorlEngine", "AnimationState")
        .Field<&AnimationState::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<&AnimationState::set_wrapMode>("set_wrapMode")
        .Method<&AnimationState::get_time>("get_time")
        .Method<&AnimationState::set_speed>("set_speed")
        .Method<&AnimationState::get_speed>("get_speed")
        .Method<&AnimationState::get_length>("get_length")
        .Method<&AnimationState::get_name>("get_name")
        .Method<&AnimationState::set_blendMode>("set_blendMode");
    // Methods of value types go through kBoxed, while those of classes are given directly; a
    // method added here needs the same wrapper. HoldsNoReferences is a promise about the fields
    // and would be false once one of them were a managed object.
    Vaxo::ValueType<AnimatorStateInfo>(image, "QuorlEngine", "AnimatorStateInfo")
        .Field<&AnimatorStateInfo::m_Name>("m_Name", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_Path>("m_Path", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_FullPath>("m_FullPath", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_NormalizedTime>("m_NormalizedTime", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_Length>("m_Length", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_Speed>("m_Speed", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_SpeedMultiplier>("m_SpeedMultiplier", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_Tag>("m_Tag", kVFieldAttrPrivate)
        .Field<&AnimatorStateInfo::m_Loop>("m_Loop", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<kBoxed<&AnimatorStateInfo::IsName>>("IsName")
        .Method<kBoxed<&AnimatorStateInfo::IsTag>>("IsTag")
        .Method<kBoxed<&AnimatorStateInfo::get_fullPathHash>>("get_fullPathHash")
        .Method<kBoxed<&AnimatorStateInfo::get_shortNameHash>>("get_shortNameHash")
        .Method<kBoxed<&AnimatorStateInfo::get_nameHash>>("get_nameHash")
        .Method<kBoxed<&AnimatorStateInfo::get_normalizedTime>>("get_normalizedTime")
        .Method<kBoxed<&AnimatorStateInfo::get_length>>("get_length")
        .Method<kBoxed<&AnimatorStateInfo::get_speed>>("get_speed")
        .Method<kBoxed<&AnimatorStateInfo::get_speedMultiplier>>("get_speedMultiplier")
        .Method<kBoxed<&AnimatorStateInfo::get_tagHash>>("get_tagHash")
        .Method<kBoxed<&AnimatorStateInfo::get_loop>>("get_loop");
    Vaxo::ValueType<AnimatorTransitionInfo>(image, "QuorlEngine", "AnimatorTransitionInfo")
        .Field<&AnimatorTransitionInfo::m_FullPath>("m_FullPath", kVFieldAttrPrivate)
        .Field<&AnimatorTransitionInfo::m_UserName>("m_UserName", kVFieldAttrPrivate)
        .Field<&AnimatorTransitionInfo::m_Name>("m_Name", kVFieldAttrPrivate)
        .Field<&AnimatorTransitionInfo::m_NormalizedTime>("m_NormalizedTime", kVFieldAttrPrivate)
        .Field<&AnimatorTransitionInfo::m_AnyState>("m_AnyState", kVFieldAttrPrivate)
        .Field<&AnimatorTransitionInfo::m_TransitionType>("m_TransitionType", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<kBoxed<&AnimatorTransitionInfo::IsName>>("IsName")
        .Method<kBoxed<&AnimatorTransitionInfo::IsUserName>>("IsUserName")
        .Method<kBoxed<&AnimatorTransitionInfo::get_fullPathHash>>("get_fullPathHash")
        .Method<kBoxed<&AnimatorTransitionInfo::get_nameHash>>("get_nameHash")
        .Method<kBoxed<&AnimatorTransitionInfo::get_userNameHash>>("get_userNameHash")
        .Method<kBoxed<&AnimatorTransitionInfo::get_normalizedTime>>("get_normalizedTime")
        .Method<kBoxed<&AnimatorTransitionInfo::get_anyState>>("get_anyState")
        .Method<kBoxed<&AnimatorTransitionInfo::get_entry>>("get_entry")
        .Method<kBoxed<&AnimatorTransitionInfo::get_exit>>("get_exit");
    // Names its clip by instance ID instead of by object, which keeps the struct free of
    // references.
    Vaxo::ValueType<AnimatorClipInfo>(image, "QuorlEngine", "AnimatorClipInfo")
        .Field<&AnimatorClipInfo::m_ClipInstanceID>("m_ClipInstanceID", kVFieldAttrPrivate)
        .Field<&AnimatorClipInfo::m_Weight>("m_Weight", kVFieldAttrPrivate)
        .HoldsNoReferences();
    // Not marked as free of references, since it holds strings, an object and the sending state.
    // It is also the one type here with a registered constructor.
    Vaxo::Class<AnimationEvent>(image, "QuorlEngine", "AnimationEvent")
        .Field<&AnimationEvent::m_Time>("m_Time", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_FunctionName>("m_FunctionName", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_StringParameter>("m_StringParameter", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_ObjectReferenceParameter>("m_ObjectReferenceParameter", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_FloatParameter>("m_FloatParameter", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_IntParameter>("m_IntParameter", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_MessageOptions>("m_MessageOptions", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_Source>("m_Source", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_StateSender>("m_StateSender", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_AnimatorStateInfo>("m_AnimatorStateInfo", kVFieldAttrPrivate)
        .Field<&AnimationEvent::m_AnimatorClipInfo>("m_AnimatorClipInfo", kVFieldAttrPrivate)
        .Constructor<&AnimationEvent::Construct>()
        .Method<&AnimationEvent::get_time>("get_time")
        .Method<&AnimationEvent::set_time>("set_time")
        .Method<&AnimationEvent::get_functionName>("get_functionName")
        .Method<&AnimationEvent::set_functionName>("set_functionName")
        .Method<&AnimationEvent::get_stringParameter>("get_stringParameter")
        .Method<&AnimationEvent::set_stringParameter>("set_stringParameter")
        .Method<&AnimationEvent::get_data>("get_data")
        .Method<&AnimationEvent::set_data>("set_data")
        .Method<&AnimationEvent::get_objectReferenceParameter>("get_objectReferenceParameter")
        .Method<&AnimationEvent::set_objectReferenceParameter>("set_objectReferenceParameter")
        .Method<&AnimationEvent::get_floatParameter>("get_floatParameter")
        .Method<&AnimationEvent::set_floatParameter>("set_floatParameter")
        .Method<&AnimationEvent::get_intParameter>("get_intParameter")
        .Method<&AnimationEvent::set_intParameter>("set_intParameter")
        .Method<&AnimationEvent::get_messageOptions>("get_messageOptions")
        .Method<&AnimationEvent::set_messageOptions>("set_messageOptions")
        .Method<&AnimationEvent::get_isFiredByLegacy>("get_isFiredByLegacy")
        .Method<&AnimationEvent::get_isFiredByAnimator>("get_isFiredByAnimator")
        .Method<&AnimationEvent::get_animationState>("get_animationState")
        .Method<&AnimationEvent::get_animatorStateInfo>("get_animatorStateInfo")
        .Method<&AnimationEvent::get_animatorClipInfo>("get_animatorClipInfo");
}
}
