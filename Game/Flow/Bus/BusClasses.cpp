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
        .Field<&Message::id>("id")
        .Field<&Message::intArg>("intArg")
        .Field<&Message::floatArg>("floatArg")
        .Field<&Message::vectorArg>("vectorArg")
        .Field<&Message::text>("text")
        .Field<&Message::dueTime>("dueTime");
    Vaxo::ValueType<ListenerSlot>(image, "Game", "ListenerSlot").Field<&ListenerSlot::listener>("listener").Field<&ListenerSlot::id>("id");
    Vaxo::Interface<IMessageListener>(image, "Game", "IMessageListener").Abstract<&IMessageListener::OnMessageSlot>("OnMessage");
}

void RegisterDispatcherClass(const char* image)
{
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
        .Method<&D::Init>("Init")
        .Method<&D::AddListener>("AddListener")
        .Method<&D::RemoveListener>("RemoveListener")
        .Method<&D::Broadcast>("Broadcast")
        .Method<&D::Send>("Send")
        .Method<&D::SendInt>("SendInt")
        .Method<&D::SendFloat>("SendFloat")
        .Method<&D::SendVector>("SendVector")
        .Method<&D::SendIntFloat>("SendIntFloat")
        .Method<&D::SendIntVector>("SendIntVector")
        .Method<&D::SendDelayed>("SendDelayed")
        .Method<&D::SendAfter>("SendAfter")
        .Method<&D::SendIntAfter>("SendIntAfter")
        .Method<&D::DeliverPendingNow>("DeliverPendingNow")
        .Method<&D::CancelAllPending>("CancelAllPending")
        .Method<&D::CancelPending>("CancelPending")
        .Method<&D::CancelPendingWithInt>("CancelPendingWithInt")
        .Method<&D::Update>("Update");
}

void RegisterStateMachineClasses(const char* image)
{
    Vaxo::Interface<IActorState>(image, "Game", "IActorState")
        .Abstract<&IActorState::EnterSlot>("Enter")
        .Abstract<&IActorState::ExecuteSlot>("Execute")
        .Abstract<&IActorState::ExitSlot>("Exit");
    using M = ActorStateMachine;
    Vaxo::Class<M>(image, "Game", "ActorStateMachine")
        .Field<&M::owner>("owner", kVFieldAttrPrivate)
        .Field<&M::currentState>("currentState", kVFieldAttrPrivate)
        .Field<&M::previousState>("previousState", kVFieldAttrPrivate)
        .Field<&M::globalState>("globalState", kVFieldAttrPrivate)
        .Field<&M::globalRun>("globalRun", kVFieldAttrPrivate)
        .Field<&M::globalExecute>("globalExecute", kVFieldAttrPrivate)
        .Field<&M::currentRun>("currentRun", kVFieldAttrPrivate)
        .Field<&M::currentExecute>("currentExecute", kVFieldAttrPrivate)
        .Method<&M::SetCurrentState>("SetCurrentState")
        .Method<&M::SetPreviousState>("SetPreviousState")
        .Method<&M::SetGlobalState>("SetGlobalState")
        .Method<&M::get_CurrentState>("get_CurrentState")
        .Method<&M::get_PreviousState>("get_PreviousState")
        .Method<&M::get_GlobalState>("get_GlobalState")
        .Method<&M::Update>("Update")
        .Method<&M::ChangeState>("ChangeState")
        .Method<&M::ChangeGlobalState>("ChangeGlobalState")
        .Method<&M::RevertToPreviousState>("RevertToPreviousState")
        .Method<&M::ExitAllStates>("ExitAllStates");
}
}

void RegisterBusClasses(const char* image)
{
    RegisterMessageTypes(image);
    RegisterDispatcherClass(image);
    RegisterStateMachineClasses(image);
}
}
