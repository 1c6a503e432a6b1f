/*
 * Registers the script class whose empty virtual handlers receive an animator's state and
 * state-machine messages. Control enters once, through the registration function, which builds the
 * class as a child of ScriptableObject and adds seven messages in two forms each, with and without
 * the controller playable. The aliases spell out the four handler signatures, and the registration
 * uses them to tell the overloads apart.
 */
#include "ScriptingAPI/StateMachineBehaviour.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
namespace
{
using StateHandler = void (StateMachineBehaviour::*)(Animator*, AnimatorStateInfo, int32_t);
using StateHandlerWithPlayable = void (StateMachineBehaviour::*)(Animator*, AnimatorStateInfo, int32_t, StateMachineBehaviour::ControllerPlayable);
using MachineHandler = void (StateMachineBehaviour::*)(Animator*, int32_t);
using MachineHandlerWithPlayable = void (StateMachineBehaviour::*)(Animator*, int32_t, StateMachineBehaviour::ControllerPlayable);
}

// Both forms of a message share one C++ name and one script name, so a bare &B::OnStateEnter would
// be ambiguous; the cast picks the overload, and the parameter list alone separates the two
// entries. A new message needs both forms here, in the same two groups.
void RegisterStateMachineBehaviourClass(const char* image)
{
    using B = StateMachineBehaviour;
    // The plain form of each message first: the method a script that overrides neither is sent.
    Vaxo::Class<B, ScriptableObject>(image, "QuorlEngine", "StateMachineBehaviour")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Virtual<static_cast<StateHandler>(&B::OnStateEnter)>("OnStateEnter")
        .Virtual<static_cast<StateHandler>(&B::OnStateUpdate)>("OnStateUpdate")
        .Virtual<static_cast<StateHandler>(&B::OnStateExit)>("OnStateExit")
        .Virtual<static_cast<StateHandler>(&B::OnStateMove)>("OnStateMove")
        .Virtual<static_cast<StateHandler>(&B::OnStateIK)>("OnStateIK")
        .Virtual<static_cast<MachineHandler>(&B::OnStateMachineEnter)>("OnStateMachineEnter")
        .Virtual<static_cast<MachineHandler>(&B::OnStateMachineExit)>("OnStateMachineExit")
        .Virtual<static_cast<StateHandlerWithPlayable>(&B::OnStateEnter)>("OnStateEnter")
        .Virtual<static_cast<StateHandlerWithPlayable>(&B::OnStateUpdate)>("OnStateUpdate")
        .Virtual<static_cast<StateHandlerWithPlayable>(&B::OnStateExit)>("OnStateExit")
        .Virtual<static_cast<StateHandlerWithPlayable>(&B::OnStateMove)>("OnStateMove")
        .Virtual<static_cast<StateHandlerWithPlayable>(&B::OnStateIK)>("OnStateIK")
        .Virtual<static_cast<MachineHandlerWithPlayable>(&B::OnStateMachineEnter)>("OnStateMachineEnter")
        .Virtual<static_cast<MachineHandlerWithPlayable>(&B::OnStateMachineExit)>("OnStateMachineExit");
}
}
