#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimatorEventInfo.h"
#include "Runtime/Kinemo/StateMachineInput.h"
#include "Runtime/Animator/StateMachineBehaviourVectorDescription.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Mono/ScriptingTypes.h"

class MonoBehaviour;
class Object;
class Playable;

// The seven messages the state machine behaviours of a controller receive (the message bits of
// the state machine step) and the script method table slots they call.
int32_t StateMachineBehaviourMessageSlot(int32_t message);
// The behaviour an id names, or null when it names nothing or an object of another class: a
// controller's stored behaviour list can reference any object.
MonoBehaviour* ResolveStateMachineBehaviour(InstanceID id);
// Registers the seven script methods with the script caches; run once, before scripts load.
void RegisterStateMachineBehaviourMethods();

// Who receives one animator's behaviour messages: its behaviours (InstanceIDs, in the
// controller's order), where each state's behaviours are, and the controller playable sending.
struct StateMachineBehaviourAudience
{
    const StateMachineBehaviourVectorDescription& description;
    const dynamic_array<InstanceID>& behaviours;
    const kinemo::IStateMachineBehaviourSender& sender;
    // The log context of an unknown message and the scripts' first argument.
    Object* animator;
    // Passed last, as the managed playable value, to methods that take one more parameter than
    // the plain form; may be null.
    Playable* controllerPlayable;
};

// Each returns true when at least one behaviour method ran without an exception. Delivery stops
// at once when the sender turns invalid; missing or disabled behaviours and methods are skipped.
bool SendStateMessage(const StateMachineBehaviourAudience& audience, const AnimatorStateInfo& info, int32_t layerIndex, int32_t message);
bool SendStateMachineMessage(const StateMachineBehaviourAudience& audience, uint32_t pathID, int32_t layerIndex, int32_t message);
