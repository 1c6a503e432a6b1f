#pragma once
#include <cstdint>
#include <limits>

#include "Game/Flow/Bus/ListenerSlot.h"
#include "Game/Flow/Bus/Message.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace Game
{
// The game's one message bus, a static class: objects that hold no references to each other talk
// through it. A listener (an IMessageListener) registers for a channel id; a message posted on a
// channel is delivered at once to every listener of the channel in listener-slot order, or held
// as pending until the engine's time (Time.time) has passed its due time, when the per-frame
// Update delivers it. Listeners read the message from its slot in `messages`. The tables are made
// at the first registration and live for the whole process; posting and delivering allocate
// nothing. Main thread only.
//
// A listener that registers for a channel while a message of that channel is being delivered
// receives that message too, whatever slot it was given: in its slot's turn when that slot is
// still ahead of the delivery, otherwise once the delivery has passed every slot. Which slot a
// registration takes depends on which listeners left before, so without this a screen brought up
// by a message would sometimes miss the very message that brought it up.
struct MessageDispatcher : VObject
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr int32_t kCapacity = 500;

    static inline VArrayOf<ListenerSlot>* listeners = nullptr;
    static inline VArrayOf<bool>* listenerFree = nullptr;
    // Per listener slot: the message slot whose delivery had already passed the slot when its
    // listener registered, and still owes it that message; -1 when it owes nothing.
    static inline VArrayOf<int32_t>* listenerOwed = nullptr;
    static inline int32_t highestListener = 0;
    static inline VArrayOf<Message>* messages = nullptr;
    static inline VArrayOf<bool>* messageFree = nullptr;
    static inline int32_t listenerCapacity = 0;
    static inline int32_t messageCapacity = 0;
    // Slots whose message is being delivered right now: a delayed message may fall due at time 0,
    // so a due time of 0 cannot tell them apart.
    static inline VArrayOf<bool>* messageInDelivery = nullptr;
    // Every message slot below this one is in use: a post looks for the first free slot from here.
    static inline int32_t lowestFreeMessage = 0;
    // No pending message is due before this engine time (it may be earlier than the earliest due
    // time still pending): an update before it has nothing to deliver.
    static inline float earliestDueTime = std::numeric_limits<float>::infinity();
    // Set at the first registration when the command line holds -game-trace: every delivery then
    // logs one line naming its time, channel, text and int.
    static inline bool traceDeliveries = false;
    // A dropped message is reported once per cause and process.
    static inline bool reportedFullTable = false;
    static inline bool reportedNoTables = false;

    static void Init();
    static void AddListener(VObject* listener, int32_t id);
    static void RemoveListener(VObject* listener);

    static void Broadcast(int32_t id, VString* text, int32_t intArg, float floatArg, Vector3 vectorArg);
    static void Send(int32_t id, VString* text);
    static void SendInt(int32_t id, VString* text, int32_t intArg);
    static void SendFloat(int32_t id, VString* text, float floatArg);
    static void SendVector(int32_t id, VString* text, Vector3 vectorArg);
    static void SendIntFloat(int32_t id, VString* text, int32_t intArg, float floatArg);
    static void SendIntVector(int32_t id, VString* text, int32_t intArg, Vector3 vectorArg);

    static void SendDelayed(int32_t id, VString* text, int32_t intArg, float floatArg, Vector3 vectorArg, float delay);
    static void SendAfter(int32_t id, VString* text, float delay);
    static void SendIntAfter(int32_t id, VString* text, int32_t intArg, float delay);

    static void DeliverPendingNow(int32_t id);
    static void CancelAllPending();
    static void CancelPending(int32_t id);
    static void CancelPendingWithInt(int32_t id, int32_t intArg);

    static void Update();

private:
    // One delivery in progress: its message slot and channel, the listener slot it has reached
    // (every slot up to and including it is passed), and the delivery it is nested in.
    struct Delivery
    {
        int32_t slot;
        int32_t id;
        int32_t position;
        Delivery* outer;
    };
    // The innermost delivery in progress, null when none.
    static inline Delivery* currentDelivery = nullptr;

    // The message slot a new registration of the listener slot for the channel has missed: the
    // innermost delivery of that channel that has passed the slot, or -1.
    static int32_t MissedDelivery(int32_t listenerSlot, int32_t id);
    // Calls the listener of the slot when it is registered for the channel.
    static void CallIfListening(int32_t listenerSlot, int32_t id, int32_t slot);
    // Delivers the message of the slot to the listeners that still owe it; true when there was one.
    static bool DeliverOwed(int32_t slot, int32_t id);
    // Takes the lowest free message slot; -1 when there is none (the message is then dropped and
    // the cause reported).
    static int32_t TakeFreeSlot();
    static int32_t Post(int32_t id, VString* text, int32_t intArg, float floatArg, Vector3 vectorArg, float dueTime);
    // Delivers the message of the slot to its channel's listeners, then frees the slot.
    static void DeliverSlot(int32_t slot);
    static void TraceDelivery(const Message& message);
    static void FreeSlot(int32_t slot);
    template<class Match>
    static void CancelWhere(Match match);
};
}
