#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Cross-fades its object's legacy Animation to the clip `clipName` over `fadeLength` seconds once
// `delay` seconds of the scene have passed, and logs it: the legacy animation scene's hopper turns
// from spinning to hopping with both clips blended on the way.
struct AnimationCrossFader : QuorlEngine::MonoBehaviour
{
    VString* clipName;
    float delay;
    float fadeLength;
    float elapsed;
    bool faded;

    void Update();
};

void RegisterAnimationCrossFader(const char* image);
}
