#include "ScriptingAPI/AnimationClasses.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animation/AnimationStateWrapper.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
static_assert(offsetof(AnimationState, m_Ptr) == offsetof(ManagedAnimationStateLayout, nativeState));
static_assert(sizeof(AnimatorStateInfo) == sizeof(::AnimatorStateInfo));
static_assert(sizeof(AnimatorClipInfo) == sizeof(::AnimatorClipInfo));
static_assert(offsetof(AnimationEvent, m_Time) == offsetof(ManagedAnimationEventLayout, time));
static_assert(offsetof(AnimationEvent, m_FunctionName) == offsetof(ManagedAnimationEventLayout, functionName));
static_assert(offsetof(AnimationEvent, m_StringParameter) == offsetof(ManagedAnimationEventLayout, data));
static_assert(offsetof(AnimationEvent, m_ObjectReferenceParameter) == offsetof(ManagedAnimationEventLayout, objectReferenceParameter));
static_assert(offsetof(AnimationEvent, m_FloatParameter) == offsetof(ManagedAnimationEventLayout, floatParameter));
static_assert(offsetof(AnimationEvent, m_IntParameter) == offsetof(ManagedAnimationEventLayout, intParameter));
static_assert(offsetof(AnimationEvent, m_MessageOptions) == offsetof(ManagedAnimationEventLayout, messageOptions));
static_assert(offsetof(AnimationEvent, m_Source) == offsetof(ManagedAnimationEventLayout, source));
static_assert(offsetof(AnimationEvent, m_StateSender) == offsetof(ManagedAnimationEventLayout, animationState));
static_assert(offsetof(AnimationEvent, m_AnimatorStateInfo) == offsetof(ManagedAnimationEventLayout, stateInfo));
static_assert(offsetof(AnimationEvent, m_AnimatorClipInfo) == offsetof(ManagedAnimationEventLayout, clipInfo));
static_assert(sizeof(AnimationEvent) == sizeof(ManagedAnimationEventLayout));

void AnimationEvent::Construct()
{
    m_Time = 0.0f;
    m_FunctionName = Vaxo::GetEmptyString();
    m_StringParameter = Vaxo::GetEmptyString();
    m_ObjectReferenceParameter = nullptr;
    m_FloatParameter = 0.0f;
    m_IntParameter = 0;
    m_MessageOptions = 0;
    m_Source = kSourceNone;
    m_StateSender = nullptr;
    m_AnimatorStateInfo = AnimatorStateInfo();
    m_AnimatorClipInfo = AnimatorClipInfo();
}

void RegisterAnimationClasses(const char* image)
{
    Vaxo::Class<AnimationState>(image, "QuorlEngine", "AnimationState")
        .Field<&AnimationState::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<&AnimationState::set_wrapMode>("set_wrapMode")
        .Method<&AnimationState::get_time>("get_time")
        .Method<&AnimationState::set_speed>("set_speed")
        .Method<&AnimationState::get_length>("get_length")
        .Method<&AnimationState::get_name>("get_name")
        .Method<&AnimationState::set_blendMode>("set_blendMode");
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
        .HoldsNoReferences();
    Vaxo::ValueType<AnimatorClipInfo>(image, "QuorlEngine", "AnimatorClipInfo")
        .Field<&AnimatorClipInfo::m_ClipInstanceID>("m_ClipInstanceID", kVFieldAttrPrivate)
        .Field<&AnimatorClipInfo::m_Weight>("m_Weight", kVFieldAttrPrivate)
        .HoldsNoReferences();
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
        .Method<&AnimationEvent::get_functionName>("get_functionName")
        .Method<&AnimationEvent::get_stringParameter>("get_stringParameter")
        .Method<&AnimationEvent::get_objectReferenceParameter>("get_objectReferenceParameter")
        .Method<&AnimationEvent::get_floatParameter>("get_floatParameter")
        .Method<&AnimationEvent::get_intParameter>("get_intParameter")
        .Method<&AnimationEvent::get_messageOptions>("get_messageOptions")
        .Method<&AnimationEvent::get_isFiredByLegacy>("get_isFiredByLegacy")
        .Method<&AnimationEvent::get_isFiredByAnimator>("get_isFiredByAnimator")
        .Method<&AnimationEvent::get_animationState>("get_animationState");
}
}
