#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Strings/EngineString.h"

class Animation;

// How a state maps its time into the clip range.
enum WrapMode : int32_t
{
    kWrapDefault = 0,
    kWrapOnce = 1,
    kWrapLoop = 2,
    kWrapPingPong = 4,
    kWrapClampForever = 8,
};

enum AnimationBlendMode : int32_t
{
    kBlendModeBlend = 0,
    kBlendModeAdditive = 1,
};

// Weights at or below this take no part in blending.
constexpr float kMinimumBlendWeight = 0.0001f;
// Fades this short or shorter are applied at once.
constexpr float kImmediateFadeLength = 0.001f;

// The playback of one clip inside one Animation component: time, speed, weight, wrap mode, layer,
// fades and the cursor into the clip's events. The component owns its states; scripts reach
// them by name and through managed AnimationState wrappers.
class AnimationState
{
public:
    enum Flags : uint16_t
    {
        kFading = 0x1,
        kEnabled = 0x2,
        kStopWhenFaded = 0x4,
        kAutoCleanup = 0x8,
        kAutoFadeOutStarted = 0x20,
        kMarkedForDeletion = 0x40,
        kHasEvents = 0x80,
        kIsClone = 0x100,
    };
    // Where the event cursor stands.
    enum EventCursor : uint16_t
    {
        kCursorNormal = 0x0,
        kCursorResync = 0x200,
        kCursorNoEventAhead = 0x400,
        kCursorPaused = 0x600,
        kCursorMask = 0x600,
    };
    enum DirtyBits : uint32_t
    {
        kDirtyRebind = 1,
        kDirtyResort = 2,
    };
    // The weight a stopped state is sampled with once more: just above kMinimumBlendWeight.
    static constexpr float kFinalSampleWeight = 0.000100100006f;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const char* name, AnimationClip* clip, int32_t wrapMode, bool isClone, double globalTime);

    // Advances an enabled state to the global time, fires the events it passed, and fades;
    // answers whether the state stopped.
    bool UpdateAnimationState(double globalTime, Animation& component);
    bool UpdateFading(float deltaTime);

    float WrapTime(float time) const;
    void SetEnabled(bool enabled);
    void SetTime(double time);
    void SetSpeed(float speed);
    void SetWrapMode(int32_t wrapMode);
    void Stop();
    void SetWeightTarget(float target, float fadeLength, bool stopWhenFaded);
    void SetWeightImmediate(float weight, bool stopWhenFaded);
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }

    // A state that stopped in this update is sampled once more where it ended.
    void PrepareFinalSample();
    void RestoreAfterFinalSample();

    // The clip changed (clip given) or is going away (null).
    static void OnClipModified(AnimationClip* clip, AnimationStateList& states);

    const EngineString& GetName() const { return m_Name; }
    const EngineString& GetParentName() const { return m_ParentName; }
    void SetParentName(const EngineString& name) { m_ParentName = name; }
    AnimationClip* GetClip() const { return m_Clip; }
    bool IsEnabled() const { return HasFlag(kEnabled); }
    bool IsFading() const { return HasFlag(kFading); }
    bool IsClone() const { return HasFlag(kIsClone); }
    bool IsMarkedForDeletion() const { return HasFlag(kMarkedForDeletion); }
    void SetAutoCleanup() { m_Flags |= kAutoCleanup; }
    void MarkForDeletion() { m_Flags |= kMarkedForDeletion; }
    bool HasFlag(uint16_t flag) const { return (m_Flags & flag) != 0; }
    uint16_t GetEventCursor() const { return m_Flags & kCursorMask; }
    int32_t GetEventIndex() const { return m_EventIndex; }

    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetFadeTarget() const { return m_FadeTarget; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    float GetStoppedTime() const { return m_StoppedTime; }
    float GetSpeed() const { return m_Speed; }
    float GetStopTime() const { return m_StopTime; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    int32_t GetLayer() const { return m_Layer; }
    void SetLayer(int32_t layer) { m_Layer = layer; }
    int32_t GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int32_t mode) { m_BlendMode = mode; }
    float GetRangeStart() const { return m_RangeStart; }
    float GetRangeStop() const { return m_RangeStop; }
    // Takes the state's dirty bits, leaving none.
    uint32_t TakeDirtyBits()
    {
        const uint32_t bits = m_DirtyBits;
        m_DirtyBits = 0;
        return bits;
    }

    // Slot i holds this state's clip curve for the component's bound curve i (its type follows
    // the bound curve's bind type), or null.
    std::vector<const void*>& GetCurves() { return m_Curves; }
    const void* GetCurve(size_t boundIndex) const { return boundIndex < m_Curves.size() ? m_Curves[boundIndex] : nullptr; }

    // The GC handle of the managed wrapper scripts hold (0 when none).
    uint32_t GetScriptWrapperHandle() const { return m_ScriptWrapper; }
    void SetScriptWrapperHandle(uint32_t handle) { m_ScriptWrapper = handle; }

private:
    void SetEventCursor(uint16_t cursor) { m_Flags = uint16_t((m_Flags & ~kCursorMask) | cursor); }
    void UpdateStopTime();
    bool FadeStep(float deltaTime, bool immediate);
    void AdvanceWrapped(double oldTime, float delta, Animation& component);
    // Fires the clip's events that the wrapped time passes towards `to`; answers false when a
    // handler moved the time or turned the direction (the walk must end).
    bool FireEvents(bool forward, float to, float passStart, double passOffset, bool reverse, Animation& component);
    void DropClip();

    uint32_t m_ScriptWrapper = 0;
    std::vector<const void*> m_Curves;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    int32_t m_Layer = 0;
    float m_Speed = 1.0f;
    float m_PlaybackSpeed = 1.0f;
    float m_StopTime = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_FadeTarget = 0.0f;
    uint16_t m_Flags = 0;
    int32_t m_EventIndex = -1;
    uint32_t m_DirtyBits = 0;
    int32_t m_WrapMode = 0;
    int32_t m_BlendMode = kBlendModeBlend;
    float m_FadeSpeed = 0.0f;
    float m_StoppedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    float m_RangeStart = 0.0f;
    float m_RangeStop = 0.0f;
    AnimationClip* m_Clip = nullptr;
    AnimationStateList::Node m_ClipNode;
    EngineString m_Name;
    EngineString m_ParentName;
};
