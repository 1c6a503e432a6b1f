#pragma once
#include <cstdint>

#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoDictionary.h"

// Turns two game-flow commands arriving on the message bus into one class-wide event that a
// game-flow handler listens to. The game state makes one relay; the bus hands it the object
// argument of each message on its channel.
namespace Game
{
struct CommandEventRelay : VObject
{
    // What each known command does (both commands raise the event).
    enum CommandCase : int32_t
    {
        kRaiseEvent = 0,
    };

    static inline ServiceCallback* CommandReceived = nullptr;
    // Built on first use.
    static inline VDictionary<VString*, int32_t>* commandMap = nullptr;

    // The message bus channel whose messages carry the commands.
    static constexpr int32_t kCommandChannel = 4;

    static void add_CommandReceived(ServiceCallback* callback);
    static void remove_CommandReceived(ServiceCallback* callback);

    static CommandEventRelay* New();
    // Listens on the command channel, and stops listening on every channel.
    void Register();
    void Unregister();
    // The bus's delivery: relays the text of the message in the slot.
    void OnMessage(int32_t slot);

    // A message's object argument: a known command text raises the event; anything else, or
    // none, does nothing.
    void RelayCommand(VObject* argument);
};

void RegisterCommandEventRelayClass(const char* image);
}
