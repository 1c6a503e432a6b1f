#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// A menu screen slot whose screen has not been built yet: a state that shows nothing, so the
// root's switches to it run and the menu stays usable.
namespace Game
{
struct PendingScreen : VObject
{
    static PendingScreen* New();
    void Enter(VObject*) {}
    void Execute() {}
    void Exit() {}
};

void RegisterPendingScreenClass(const char* image);
}
