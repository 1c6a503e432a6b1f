#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Behaviour.h"

namespace QuorlEngine
{
// QuorlEngine.Animator: plays an animator controller; scripts set its triggers by name.
struct Animator : Behaviour
{
    static int32_t StringToHash(VString* name);
    void SetTrigger(VString* name) { SetTriggerString(name); }
    void SetTriggerString(VString* name);
};

void RegisterAnimatorClasses(const char* image);
}
