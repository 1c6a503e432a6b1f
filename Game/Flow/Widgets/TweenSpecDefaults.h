#pragma once
#include "Game/Flow/Widgets/TweenSpec.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// The tween an option toggle starts when it is given none: a uniform scale of easing 6 that
// takes no time.
struct TweenSpecDefaults : VObject
{
    static inline TweenSpec spec { 1, 6, { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, 0.0f, 0.0f };

    static TweenSpec get_Spec() { return spec; }
};

void RegisterTweenSpecDefaultsClass(const char* image);
}
