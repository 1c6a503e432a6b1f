#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Sits beside the game's ScreenMetrics and logs, in its first update, the layout factors the
// metrics took from the screen and the device; counts its launches in the game settings and
// tells whether the stored menu flag was set by an earlier run (it sets it). With the engine
// switch -toolkit-screenshot it takes the game's three-times screenshot and logs its name.
struct ToolkitProbe : QuorlEngine::MonoBehaviour
{
    bool reported;

    void Update();
};

void RegisterToolkitProbe(const char* image);
}
