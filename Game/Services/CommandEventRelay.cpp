/*
 * Listens on one bus channel and raises a parameterless event when a message's text is a known
 * command. The path runs from Register through the dispatcher to OnMessage, then RelayCommand,
 * which looks the text up in a map shared by the class. Subscribers are class-wide too, so they
 * belong to no single relay and do not learn which command arrived.
 */
#include "Game/Services/CommandEventRelay.h"

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace Game
{
namespace
{
VDictionary<VString*, int32_t>* CommandMap()
{
    if (CommandEventRelay::commandMap == nullptr)
    {
        // The mode flow's own commands: a mode left for the lobby, and a match played again.
        auto* map = Vaxo::NewDictionary<VString*, int32_t>();
        map->Add(GameText<ModeBackText>(), CommandEventRelay::kRaiseEvent);
        map->Add(GameText<RestartText>(), CommandEventRelay::kRaiseEvent);
        // Assigned only after both commands are in, so the shared field does not show a
        // half-filled map.
        CommandEventRelay::commandMap = map;
    }
    return CommandEventRelay::commandMap;
}
}

void CommandEventRelay::add_CommandReceived(ServiceCallback* callback) { QuorlEngine::AddEventHandler(CommandReceived, callback); }
void CommandEventRelay::remove_CommandReceived(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(CommandReceived, callback); }

// A new relay hears nothing until Register is called on it.
CommandEventRelay* CommandEventRelay::New() { return Vaxo::New<CommandEventRelay>(); }

void CommandEventRelay::Register() { MessageDispatcher::AddListener(this, kCommandChannel); }
void CommandEventRelay::Unregister() { MessageDispatcher::RemoveListener(this); }

void CommandEventRelay::OnMessage(int32_t slot)
{
    // The slot indexes the dispatcher's own message array. The text is passed on as a plain object
    // so that RelayCommand, which can also be called directly, does the type check for both ways
    // in.
    RelayCommand(reinterpret_cast<VObject*>(Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text));
}

void CommandEventRelay::RelayCommand(VObject* argument)
{
    // The null test comes first because the type test reads the object's class.
    const bool isText = argument != nullptr && Vaxo::IsAssignableFrom(VClassOf<VString>::Get(), argument->klass);
    auto* command = isText ? static_cast<VString*>(argument) : nullptr;
    int32_t commandCase = -1;
    // A null command is ruled out before the lookup. The -1 set above matches no command case, so
    // an unknown text cannot raise the event.
    if (command != nullptr && CommandMap()->TryGetValue(command, commandCase) && commandCase == kRaiseEvent)
        QuorlEngine::RaiseEvent(CommandReceived);
}

void RegisterCommandEventRelayClass(const char* image)
{
    using C = CommandEventRelay;
    // The C++ struct derives from VObject alone; this registration is what declares it a message
    // listener to the runtime.
    Vaxo::Class<C>(image, "Game", "CommandEventRelay")
        .Implements<IMessageListener>()
        VAXO_STATIC_FIELDS(C, CommandReceived, commandMap)
        VAXO_METHODS(C, add_CommandReceived, remove_CommandReceived, Register, Unregister, OnMessage, RelayCommand);
}
}
