#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

namespace Game
{
// One sprite tween to start: the tweened property's kind, the easing number, the values it runs
// between, and its length and delay in seconds.
struct TweenSpec
{
    int32_t kind;
    int32_t easing;
    QuorlEngine::Vector3 start;
    QuorlEngine::Vector3 end;
    float duration;
    float delay;
};

void RegisterTweenSpecType(const char* image);
}
