#pragma once
#include "ScriptingAPI/Component.h"

namespace QuorlEngine
{
// QuorlEngine.Behaviour: a component that can be switched on and off.
struct Behaviour : Component
{
    bool get_enabled();
    void set_enabled(bool enabled);
};

void RegisterBehaviourClass(const char* image);
}
