/*
 * Declares the bus and state machine types to the script image, in three steps that
 * RegisterBusClasses runs in order. The first covers the two value types that the bus tables hold
 * and the interface that listeners implement, the second the static dispatcher, the third the
 * state interface and the machine. Nothing here starts the bus: its tables stay null until the
 * first AddListener. The declared names are strings, separate from the C++ members they are bound
 * to.
 */
#include "Game/Flow/Bus/BusClasses.h"

#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
using D = MessageDispatcher;

void RegisterMessageTypes(const char* image)
{
    Vaxo::ValueType<Message>(image, "Game", "Message")
        VAXO_FIELDS(Message, id, intArg, floatArg, vectorArg, text, dueTime);
    Vaxo::ValueType<ListenerSlot>(image, "Game", "ListenerSlot").Field<&ListenerSlot::listener>("listener").Field<&ListenerSlot::id>("id");
    // The method is declared as OnMessage although its C++ member is OnMessageSlot; IntroState
    // declares its own handler under the same name.
    Vaxo::Interface<IMessageListener>(image, "Game", "IMessageListener").Abstract<&IMessageListener::OnMessageSlot>("OnMessage");
}

void RegisterDispatcherClass(const char* image)
{
    // Only the message table lacks the private attribute, since listeners read their message from
    // it by slot index. The chain of deliveries in progress is not declared: its records live on
    // the stack of DeliverSlot and are gone when that returns.
    Vaxo::Class<D>(image, "Game", "MessageDispatcher")
        .StaticField<&D::listeners>("listeners", kVFieldAttrPrivate)
        .StaticField<&D::listenerFree>("listenerFree", kVFieldAttrPrivate)
        .StaticField<&D::listenerOwed>("listenerOwed", kVFieldAttrPrivate)
        .StaticField<&D::highestListener>("highestListener", kVFieldAttrPrivate)
        .StaticField<&D::messages>("messages")
        .StaticField<&D::messageFree>("messageFree", kVFieldAttrPrivate)
        .StaticField<&D::listenerCapacity>("listenerCapacity", kVFieldAttrPrivate)
        .StaticField<&D::messageCapacity>("messageCapacity", kVFieldAttrPrivate)
        .StaticField<&D::messageInDelivery>("messageInDelivery", kVFieldAttrPrivate)
        .StaticField<&D::lowestFreeMessage>("lowestFreeMessage", kVFieldAttrPrivate)
        .StaticField<&D::earliestDueTime>("earliestDueTime", kVFieldAttrPrivate)
        .StaticField<&D::traceDeliveries>("traceDeliveries", kVFieldAttrPrivate)
        .StaticField<&D::reportedFullTable>("reportedFullTable", kVFieldAttrPrivate)
        .StaticField<&D::reportedNoTables>("reportedNoTables", kVFieldAttrPrivate)
        VAXO_METHODS(D, Init, AddListener, RemoveListener, Broadcast, Send, SendInt, SendFloat, SendVector)
        VAXO_METHODS(D, SendIntFloat, SendIntVector, SendDelayed, SendAfter, SendIntAfter, DeliverPendingNow)
        VAXO_METHODS(D, CancelAllPending, CancelPending, CancelPendingWithInt, Update);
}

void RegisterStateMachineClasses(const char* image)
{
    Vaxo::Interface<IActorState>(image, "Game", "IActorState")
        .Abstract<&IActorState::EnterSlot>("Enter")
        .Abstract<&IActorState::ExecuteSlot>("Execute")
        .Abstract<&IActorState::ExitSlot>("Exit");
    using M = ActorStateMachine;
    // These are instance fields, unlike the dispatcher's static ones: each machine has its own
    // owner and states.
    Vaxo::Class<M>(image, "Game", "ActorStateMachine")
        .Field<&M::owner>("owner", kVFieldAttrPrivate)
        .Field<&M::currentState>("currentState", kVFieldAttrPrivate)
        .Field<&M::previousState>("previousState", kVFieldAttrPrivate)
        .Field<&M::globalState>("globalState", kVFieldAttrPrivate)
        .Field<&M::globalRun>("globalRun", kVFieldAttrPrivate)
        .Field<&M::globalExecute>("globalExecute", kVFieldAttrPrivate)
        .Field<&M::currentRun>("currentRun", kVFieldAttrPrivate)
        .Field<&M::currentExecute>("currentExecute", kVFieldAttrPrivate)
        VAXO_METHODS(M, SetCurrentState, SetPreviousState, SetGlobalState, get_CurrentState, get_PreviousState)
        VAXO_METHODS(M, get_GlobalState, Update, ChangeState, ChangeGlobalState, RevertToPreviousState, ExitAllStates);
}
}

void RegisterBusClasses(const char* image)
{
    RegisterMessageTypes(image);
    RegisterDispatcherClass(image);
    RegisterStateMachineClasses(image);
}
}
