#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// A state of an actor's state machine. Enter takes the owner, which each state casts to the
// owner type it serves.
struct IActorState
{
    void Enter(VObject* owner);
    void Execute();
    void Exit();
};
}
