/*
 * Delivers one state machine message to the script behaviours listed for a state or a state
 * machine. One table of message and method name drives both the registration of script method
 * slots and the later lookup of a slot from a message, so the two agree by position. Each send
 * function packs its arguments into a struct on its own stack and passes it, with a matching
 * function that adds them to a call, to one shared loop. That loop goes from key to range, from
 * range to behaviour index and from there to an InstanceID, which is resolved only when its turn
 * comes.
 */
#include "Runtime/Animator/StateMachineBehaviourMessages.h"

#include <iterator>

#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/PPtr.h"

namespace
{
// The row's position, not the message value, decides the slot: the third row, OnStateUpdate, is
// kSlotFirstModule + 2. Inserting or moving a row therefore shifts the slots of the rows after it.
struct BehaviourMessageMethod
{
    int32_t message;
    const char* name;
};

// In slot order from the animator module's first slot.
constexpr BehaviourMessageMethod kBehaviourMessageMethods[] = {
    { kinemo::kMessageStateEnter, "OnStateEnter" },
    { kinemo::kMessageStateExit, "OnStateExit" },
    { kinemo::kMessageStateUpdate, "OnStateUpdate" },
    { kinemo::kMessageStateMove, "OnStateMove" },
    { kinemo::kMessageStateIK, "OnStateIK" },
    { kinemo::kMessageStateMachineEnter, "OnStateMachineEnter" },
    { kinemo::kMessageStateMachineExit, "OnStateMachineExit" },
};

// A method of the name is taken as found (the invocation checks its argument count) unless the
// engine's StateMachineBehaviour declares it: its handlers are empty, and a behaviour that leaves
// OnStateMove alone must not take the animator's root motion over, nor one that leaves OnStateIK
// alone count as an IK pass.
ScriptMethodRef AcceptBehaviourMethod(ScriptMethodRef method, ManagedClassPtr, Object*)
{
    // An empty reference leaves the behaviour without a method for this slot, which
    // InvokeBehaviourMessage treats as nothing to call. While the base class is unknown, the
    // method is taken whatever class declares it.
    const ManagedClassPtr engineBase = ScriptingClassTable::Get().stateMachineBehaviour;
    return engineBase != nullptr && GetManagedMethodClass(method.method) == engineBase ? ScriptMethodRef {} : method;
}

// Adds the message's own arguments to the invocation; returns their count.
using AddBehaviourArguments = int32_t (*)(ScriptingInvocation& invocation, const void* context);

// One instance serves the whole delivery. It stays on the sender's stack until the loop ends,
// because info is handed to each invocation by address.
struct StateMessageArguments
{
    ManagedObjectPtr animator;
    AnimatorStateInfo info;
    int32_t layerIndex;
};

struct StateMachineMessageArguments
{
    ManagedObjectPtr animator;
    int32_t pathID;
};

// The returned count must match the number of Add calls: it decides whether a method is the plain
// form (3 parameters) or the one with the playable (4).
int32_t AddStateMessageArguments(ScriptingInvocation& invocation, const void* context)
{
    // Casting const away is allowed here because SendStateMessage declares the struct as a
    // non-const local.
    auto& arguments = *static_cast<StateMessageArguments*>(const_cast<void*>(context));
    invocation.arguments.AddObject(arguments.animator);
    invocation.arguments.AddStruct(&arguments.info);
    invocation.arguments.AddInt(arguments.layerIndex);
    return 3;
}

// Here the plain form has 2 parameters and the form with the playable has 3.
int32_t AddStateMachineMessageArguments(ScriptingInvocation& invocation, const void* context)
{
    const auto& arguments = *static_cast<const StateMachineMessageArguments*>(context);
    invocation.arguments.AddObject(arguments.animator);
    invocation.arguments.AddInt(arguments.pathID);
    return 2;
}

// Calls the message's method on one behaviour; true when it ran without an exception.
bool InvokeBehaviourMessage(const StateMachineBehaviourAudience& audience, InstanceID behaviourID, int32_t message,
                            AddBehaviourArguments addArguments, const void* context)
{
    // Resolved for each call instead of being kept as a pointer, since a script that ran earlier
    // in the same delivery may have destroyed this behaviour.
    MonoBehaviour* behaviour = ResolveStateMachineBehaviour(behaviourID);
    if (behaviour == nullptr || behaviour->GetInstance() == nullptr || !behaviour->GetEnabled() || behaviour->GetScriptCache() == nullptr)
        return false;
    const int32_t slot = StateMachineBehaviourMessageSlot(message);
    // Messages are compared for equality, so a value combining two message bits matches no row and
    // ends up here.
    if (slot < 0)
    {
        WarningStringObject(FormatString("Unknow Message ID: %x", message), audience.animator != nullptr ? audience.animator->GetInstanceID() : 0);
        return false;
    }
    const ScriptMethodRef method = behaviour->GetScriptCache()->GetMethod(slot);
    if (!method)
        return false;
    ScriptingInvocation invocation(behaviour->GetInstance(), method);
    invocation.logContext = behaviour->GetInstanceID();
    const int32_t count = addArguments(invocation, context);
    // Declared outside the block below because the invocation is given its address, which must
    // stay valid until Invoke has run.
    PlayableHandle playable = kNullPlayableHandle;
    // For a state message count is 3, so a method with 4 parameters gets the playable appended.
    // Any other parameter count goes on with the plain arguments.
    if (GetManagedMethodParamCount(method.method) == count + 1)
    {
        // Without a controller playable the null handle is still added, which keeps the argument
        // count equal to the parameter count.
        if (audience.controllerPlayable != nullptr)
            playable = Playable::GetHandle(audience.controllerPlayable);
        invocation.arguments.AddStruct(&playable);
    }
    // Catching the exception here keeps one failing script from ending the loop in DeliverToRange;
    // the call just does not count as delivered.
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
    return exception == nullptr;
}

// The lookup has two levels: a range with start 4 and count 2 reads positions 4 and 5 of the index
// array, and each value found there is a position in audience.behaviours. The end of the range is
// computed in 64 bits, so a large start plus count cannot wrap around.
bool DeliverToRange(const StateMachineBehaviourAudience& audience, const StateKey& key, int32_t message, AddBehaviourArguments addArguments,
                    const void* context)
{
    const StateRange* range = audience.description.m_StateMachineBehaviourRanges.Find(key);
    if (range == nullptr)
        return false;
    const dynamic_array<uint32_t>& indices = audience.description.m_StateMachineBehaviourIndices;
    bool called = false;
    // A stored range may reach past the index array: its positions beyond the end are not there.
    for (uint64_t k = range->m_StartIndex; k < uint64_t(range->m_StartIndex) + range->m_Count && k < indices.size(); ++k)
    {
        // Checked before each behaviour, because the script called in the previous round may have
        // made the sender invalid.
        if (!audience.sender.IsValid())
            break;
        const uint32_t i = indices[size_t(k)];
        // A bad index skips only this entry; later entries of the range may still name a
        // behaviour.
        if (i >= audience.behaviours.size())
            continue;
        // The call must stay on the left of the ||. With called first, short-circuiting would skip
        // the remaining behaviours after the first success.
        called = InvokeBehaviourMessage(audience, audience.behaviours[i], message, addArguments, context) || called;
    }
    return called;
}

ManagedObjectPtr AnimatorWrapper(const StateMachineBehaviourAudience& audience)
{
    return audience.animator != nullptr ? GetOrCreateManagedWrapper(audience.animator) : nullptr;
}
}

// The class check is what makes the static_cast valid, since the id may name an object of another
// class.
MonoBehaviour* ResolveStateMachineBehaviour(InstanceID id)
{
    Object* object = PPtrBase::Dereference(id);
    return object != nullptr && object->IsDerivedFromClass(MonoBehaviour::kClassID) ? static_cast<MonoBehaviour*>(object) : nullptr;
}

// Returns -1 for a message without a row; callers must test for it before using the slot.
int32_t StateMachineBehaviourMessageSlot(int32_t message)
{
    for (int32_t i = 0; i < int32_t(std::size(kBehaviourMessageMethods)); ++i)
        if (kBehaviourMessageMethods[i].message == message)
            return kSlotFirstModule + i;
    return -1;
}

void RegisterStateMachineBehaviourMethods()
{
    for (int32_t i = 0; i < int32_t(std::size(kBehaviourMessageMethods)); ++i)
        RegisterScriptMessageSlot(kSlotFirstModule + i, &AcceptBehaviourMethod, kBehaviourMessageMethods[i].name);
}

bool SendStateMessage(const StateMachineBehaviourAudience& audience, const AnimatorStateInfo& info, int32_t layerIndex, int32_t message)
{
    // Leaving early avoids creating a managed wrapper for the animator when there is nobody to
    // call.
    if (audience.behaviours.empty())
        return false;
    StateMessageArguments arguments { AnimatorWrapper(audience), info, layerIndex };
    return DeliverToRange(audience, StateKey { info.fullPathHash, layerIndex }, message, &AddStateMessageArguments, &arguments);
}

bool SendStateMachineMessage(const StateMachineBehaviourAudience& audience, uint32_t pathID, int32_t layerIndex, int32_t message)
{
    if (audience.behaviours.empty())
        return false;
    // Scripts receive the path ID as a signed int, so 0xFFFFFFFF arrives as -1, while the key
    // below keeps the unsigned value.
    const StateMachineMessageArguments arguments { AnimatorWrapper(audience), int32_t(pathID) };
    return DeliverToRange(audience, StateKey { pathID, layerIndex }, message, &AddStateMachineMessageArguments, &arguments);
}
