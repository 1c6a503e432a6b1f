#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoVirtual.h"

namespace Game
{
// A state of an actor's state machine. Enter takes the owner, which each state casts to the
// owner type it serves.
struct IActorState
{
    void EnterSlot(VObject* owner);
    void ExecuteSlot();
    void ExitSlot();

    VAXO_DISPATCH(Enter, EnterSlot)
    VAXO_DISPATCH(Execute, ExecuteSlot)
    VAXO_DISPATCH(Exit, ExitSlot)
};
}
