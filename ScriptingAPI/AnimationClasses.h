#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"

// The managed side of the legacy animation that scripts receive: the handle of a state and the
// record of a fired event. Their layouts are the ones the engine fills (Runtime/Animation).
namespace QuorlEngine
{
struct Object;

// QuorlEngine.AnimationState: the handle of a native legacy state; the engine sets the pointer
// and clears it when the state goes.
struct AnimationState : VObject
{
    void* m_Ptr;

    // Internal calls of the legacy animation (ScriptingAPI/Animation.cpp).
    void set_wrapMode(int32_t wrapMode);
    float get_time();
    void set_speed(float speed);
    float get_speed();
    float get_length();
    VString* get_name();
    void set_blendMode(int32_t blendMode);
};

// QuorlEngine.AnimatorStateInfo: the animator's state playing a clip, by value.
struct AnimatorStateInfo
{
    int32_t m_Name, m_Path, m_FullPath;
    float m_NormalizedTime, m_Length, m_Speed, m_SpeedMultiplier;
    int32_t m_Tag, m_Loop;

    // A state answers to its full path, its short name and its path within the layer alike.
    bool IsName(VString* name) const;
    bool IsTag(VString* tag) const;
    int32_t get_fullPathHash() const { return m_FullPath; }
    int32_t get_shortNameHash() const { return m_Name; }
    int32_t get_nameHash() const { return m_Path; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    float get_speed() const { return m_Speed; }
    float get_speedMultiplier() const { return m_SpeedMultiplier; }
    int32_t get_tagHash() const { return m_Tag; }
    bool get_loop() const { return m_Loop != 0; }
};

// QuorlEngine.AnimatorTransitionInfo: a transition the animator is taking, by value. Its
// marshalled form widens the any-state flag to 32 bits.
struct AnimatorTransitionInfo
{
    enum TransitionType : int32_t
    {
        kEntryTransition = 1 << 1,
        kExitTransition = 1 << 2,
    };

    int32_t m_FullPath, m_UserName, m_Name;
    float m_NormalizedTime;
    int32_t m_AnyState;
    int32_t m_TransitionType;

    bool IsName(VString* name) const;
    bool IsUserName(VString* name) const;
    int32_t get_fullPathHash() const { return m_FullPath; }
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    bool get_anyState() const { return m_AnyState != 0; }
    bool get_entry() const { return (m_TransitionType & kEntryTransition) != 0; }
    bool get_exit() const { return (m_TransitionType & kExitTransition) != 0; }
};

// QuorlEngine.AnimatorClipInfo: a clip an animator plays and its weight.
struct AnimatorClipInfo
{
    int32_t m_ClipInstanceID;
    float m_Weight;
};

// QuorlEngine.AnimationEvent: what a clip's event carries, and who fired it.
struct AnimationEvent : VObject
{
    enum Source : int32_t
    {
        kSourceNone = 0,
        kSourceLegacy = 1,
        kSourceAnimator = 2,
    };

    float m_Time;
    VString* m_FunctionName;
    VString* m_StringParameter;
    Object* m_ObjectReferenceParameter;
    float m_FloatParameter;
    int32_t m_IntParameter;
    int32_t m_MessageOptions;
    int32_t m_Source;
    AnimationState* m_StateSender;
    AnimatorStateInfo m_AnimatorStateInfo;
    AnimatorClipInfo m_AnimatorClipInfo;

    // Time 0, empty strings, no object, zeros, no source and no state.
    void Construct();
    float get_time() { return m_Time; }
    void set_time(float time) { m_Time = time; }
    VString* get_functionName() { return m_FunctionName; }
    void set_functionName(VString* name) { m_FunctionName = name; }
    VString* get_stringParameter() { return m_StringParameter; }
    void set_stringParameter(VString* text) { m_StringParameter = text; }
    // The string parameter under its former name.
    VString* get_data() { return m_StringParameter; }
    void set_data(VString* text) { m_StringParameter = text; }
    Object* get_objectReferenceParameter() { return m_ObjectReferenceParameter; }
    void set_objectReferenceParameter(Object* object) { m_ObjectReferenceParameter = object; }
    float get_floatParameter() { return m_FloatParameter; }
    void set_floatParameter(float value) { m_FloatParameter = value; }
    int32_t get_intParameter() { return m_IntParameter; }
    void set_intParameter(int32_t value) { m_IntParameter = value; }
    int32_t get_messageOptions() { return m_MessageOptions; }
    void set_messageOptions(int32_t options) { m_MessageOptions = options; }
    bool get_isFiredByLegacy() { return m_Source == kSourceLegacy; }
    bool get_isFiredByAnimator() { return m_Source == kSourceAnimator; }
    // Each of these logs an error when the event came from the other kind of player, and still
    // answers what the event holds.
    AnimationState* get_animationState();
    AnimatorStateInfo get_animatorStateInfo();
    AnimatorClipInfo get_animatorClipInfo();
};

void RegisterAnimationClasses(const char* image);
}
