#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// A developer's switches of the game's time scale: stopped, a tenth, and normal.
struct TimeScaleKeys : VObject
{
    static void Pause();
    static void Slow();
    static void Normal();
};

void RegisterTimeScaleKeysClass(const char* image);
}
