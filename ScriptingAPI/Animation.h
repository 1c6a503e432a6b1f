#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
// QuorlEngine.Animation: the legacy animation component, playing its clips by state name. Modes
// are the engine's WrapMode, PlayMode and QueueMode values.
struct Animation : Behaviour
{
    Object* get_clip();
    void set_wrapMode(int32_t wrapMode);
    void Stop();
    bool get_isPlaying();
    bool IsPlaying(VString* name);
    bool Play(VString* name, int32_t playMode);
    bool Play(VString* name) { return Play(name, kStopSameLayer); }
    void CrossFade(VString* name, float fadeLength, int32_t playMode);
    void CrossFade(VString* name, float fadeLength = kDefaultFadeLength) { CrossFade(name, fadeLength, kStopSameLayer); }
    void Blend(VString* name, float targetWeight, float fadeLength);
    void Blend(VString* name, float targetWeight = 1.0f) { Blend(name, targetWeight, kDefaultFadeLength); }
    AnimationState* CrossFadeQueued(VString* name, float fadeLength, int32_t queueMode, int32_t playMode);
    AnimationState* CrossFadeQueued(VString* name, float fadeLength = kDefaultFadeLength, int32_t queueMode = kCompleteOthers)
    {
        return CrossFadeQueued(name, fadeLength, queueMode, kStopSameLayer);
    }
    AnimationState* GetState(VString* name);
    AnimationState* get_Item(VString* name) { return GetState(name); }
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    void set_animatePhysics(bool animatePhysics);
    VIEnumerator* GetEnumerator();

    static constexpr int32_t kStopSameLayer = 0;
    static constexpr int32_t kCompleteOthers = 0;
    static constexpr float kDefaultFadeLength = 0.3f;
};

// Walks an animation's states by index; the state count is read again at every step, so states
// added while walking are reached.
struct AnimationStateEnumerator : VObject
{
    Animation* m_Outer;
    int32_t m_CurrentIndex;

    VObject* get_Current();
    bool MoveNext();
    void Reset() { m_CurrentIndex = -1; }
};

void RegisterAnimationComponentClass(const char* image);
}
