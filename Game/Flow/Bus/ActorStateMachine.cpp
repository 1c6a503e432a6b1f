#include "Game/Flow/Bus/ActorStateMachine.h"

#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"

namespace Game
{
namespace
{
void EnterState(VObject* state, VObject* owner) { Vaxo::Via<IActorState>(state)->Enter(owner); }
void ExitState(VObject* state) { Vaxo::Via<IActorState>(state)->Exit(); }

using ExecuteThunk = Vaxo::Virtual<&IActorState::ExecuteSlot>::Thunk;

// Out of line, with the call it was made for: the lookup runs only when a state takes another's
// place, and inlined it would make every Update save and restore the registers the lookup needs.
[[gnu::noinline, gnu::cold]] void KeepExecuteAndRun(VObject* state, VObject*& kept, void*& execute)
{
    execute = reinterpret_cast<void*>(Vaxo::Virtual<&IActorState::ExecuteSlot>::Resolve(state));
    kept = state;
    reinterpret_cast<ExecuteThunk>(execute)(state);
}

void RunKept(VObject* state, VObject*& kept, void*& execute)
{
    if (state != kept) [[unlikely]]
        KeepExecuteAndRun(state, kept, execute);
    else
        reinterpret_cast<ExecuteThunk>(execute)(state);
}
}

ActorStateMachine* ActorStateMachine::New(VObject* owner)
{
    auto* machine = Vaxo::New<ActorStateMachine>();
    machine->owner = owner;
    return machine;
}

void ActorStateMachine::Update()
{
    if (globalState != nullptr)
        RunKept(globalState, globalRun, globalExecute);
    if (currentState != nullptr)
        RunKept(currentState, currentRun, currentExecute);
}

void ActorStateMachine::ChangeState(VObject* state)
{
    // The state being left is still current during its Exit; the new one is current in its Enter.
    if (currentState != nullptr)
    {
        previousState = currentState;
        ExitState(currentState);
    }
    currentState = state;
    if (state != nullptr)
        EnterState(state, owner);
}

void ActorStateMachine::ChangeGlobalState(VObject* state)
{
    if (state == nullptr)
        return;
    if (globalState != nullptr)
        ExitState(globalState);
    globalState = state;
    EnterState(state, owner);
}

void ActorStateMachine::RevertToPreviousState()
{
    if (previousState != nullptr)
        ChangeState(previousState);
}

void ActorStateMachine::ExitAllStates()
{
    if (currentState != nullptr)
        ExitState(currentState);
    if (globalState != nullptr)
        ExitState(globalState);
}
}
