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
    VString* get_functionName() { return m_FunctionName; }
    VString* get_stringParameter() { return m_StringParameter; }
    Object* get_objectReferenceParameter() { return m_ObjectReferenceParameter; }
    float get_floatParameter() { return m_FloatParameter; }
    int32_t get_intParameter() { return m_IntParameter; }
    int32_t get_messageOptions() { return m_MessageOptions; }
    bool get_isFiredByLegacy() { return m_Source == kSourceLegacy; }
    bool get_isFiredByAnimator() { return m_Source == kSourceAnimator; }
    AnimationState* get_animationState() { return m_StateSender; }
};

void RegisterAnimationClasses(const char* image);
}
