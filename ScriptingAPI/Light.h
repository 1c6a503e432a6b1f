#pragma once
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace QuorlEngine
{
// QuorlEngine.Light: scripts read and change a light's colour.
struct Light : Behaviour
{
    Color get_color();
    void set_color(Color value);
};

void RegisterLightClass(const char* image);
}
