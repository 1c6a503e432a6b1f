#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// The small state machine of the game's actors: a current state, the state current before the
// last change away from it, and a global state that runs beside the current one. States are
// IActorState objects the actor creates once and keeps; the machine only refers to them.
struct ActorStateMachine : VObject
{
    VObject* owner;
    VObject* currentState;
    VObject* previousState;
    VObject* globalState;
    // The Execute of the global and of the current state Update last ran, kept with the state it
    // was found for: an object's class never changes, and a machine runs the same states frame
    // after frame, so the method is looked up only when another state takes the place.
    VObject* globalRun;
    void* globalExecute;
    VObject* currentRun;
    void* currentExecute;

    // A machine of the owner with no states.
    static ActorStateMachine* New(VObject* owner);

    // Plain stores: no state is entered or left.
    void SetCurrentState(VObject* state) { currentState = state; }
    void SetPreviousState(VObject* state) { previousState = state; }
    void SetGlobalState(VObject* state) { globalState = state; }
    VObject* get_CurrentState() { return currentState; }
    VObject* get_PreviousState() { return previousState; }
    VObject* get_GlobalState() { return globalState; }

    // The global state's Execute, then the current state's (read after the global one returned).
    void Update();
    // Leaves the current state (remembered as previous) and enters the new one; either may be null.
    void ChangeState(VObject* state);
    // Leaves the global state and enters the new one; null changes nothing.
    void ChangeGlobalState(VObject* state);
    void RevertToPreviousState();
    // Exit on the current state, then on the global state; the fields stay.
    void ExitAllStates();
};
}
