#pragma once
#include <cstdint>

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
    void CrossFade(VString* name, float fadeLength, int32_t playMode);
    void Blend(VString* name, float targetWeight, float fadeLength);
    AnimationState* CrossFadeQueued(VString* name, float fadeLength, int32_t queueMode, int32_t playMode);
    AnimationState* GetState(VString* name);
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    void set_animatePhysics(bool animatePhysics);
};

void RegisterAnimationComponentClass(const char* image);
}
