#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Sets the trigger `trigger` of its object's Animator once `delay` seconds of the scene have
// passed, and logs it: the Animator scene's cube starts its lifting transition so.
struct AnimatorTriggerTimer : QuorlEngine::MonoBehaviour
{
    VString* trigger;
    float delay;
    float elapsed;
    bool fired;

    void Update();
};

void RegisterAnimatorTriggerTimer(const char* image);
}
