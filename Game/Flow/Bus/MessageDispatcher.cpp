/*
 * Runs a publish and subscribe bus over fixed tables of listener and message slots. A post takes a
 * free message slot and fills it; Broadcast then calls the listeners before it returns, while
 * SendDelayed leaves the slot pending until Update finds it due. Both ways end in DeliverSlot,
 * which keeps the slot in use until the last listener has been called. Listeners may send,
 * register and remove inside a delivery, so deliveries nest and are chained through
 * currentDelivery. The first AddListener must come before any post, because it makes the tables.
 */
#include "Game/Flow/Bus/MessageDispatcher.h"

#include <cstdio>
#include <string>

#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Util/CommandLineSwitch.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
constexpr QuorlEngine::Vector3 kZeroVector = {0.0f, 0.0f, 0.0f};
constexpr char kDroppedBeforeTables[] = "The message bus dropped a message sent before any listener registered (further such drops are not reported)";
constexpr char kDroppedFullTable[] = "The message bus dropped a message: all its message slots are in use (further such drops are not reported)";

// The tables are made once with their capacities and never replaced, so slot indices below the
// capacities need no bounds check.
Message& SlotMessage(int32_t slot) { return VArrayElements<Message>(MessageDispatcher::messages)[slot]; }
bool& SlotFree(int32_t slot) { return VArrayElements<bool>(MessageDispatcher::messageFree)[slot]; }
bool& SlotInDelivery(int32_t slot) { return VArrayElements<bool>(MessageDispatcher::messageInDelivery)[slot]; }

// In use and not being delivered: a pending delayed message.
bool IsPending(int32_t slot) { return !SlotFree(slot) && !SlotInDelivery(slot); }


void ReportDropOnce(bool& reported, const char* text)
{
    if (reported)
        return;
    reported = true;
    QuorlEngine::Debug::LogWarning(Vaxo::NewStringUtf8(text));
}
}

void Message::Reset() { *this = Message {0, -1, -1.0f, kZeroVector, Vaxo::GetEmptyString(), 0.0f}; }

void MessageDispatcher::Init()
{
    // No listener slot is in use yet: loops up to this bound run zero times until AddListener
    // raises it.
    highestListener = -1;
    listenerCapacity = kCapacity;
    listeners = Vaxo::NewArrayOf<ListenerSlot>(kCapacity);
    listenerFree = Vaxo::NewArrayOf<bool>(listenerCapacity);
    listenerOwed = Vaxo::NewArrayOf<int32_t>(listenerCapacity);
    messageCapacity = kCapacity;
    messages = Vaxo::NewArrayOf<Message>(kCapacity);
    messageFree = Vaxo::NewArrayOf<bool>(messageCapacity);
    messageInDelivery = Vaxo::NewArrayOf<bool>(messageCapacity);
    lowestFreeMessage = 0;
    for (int32_t i = 0; i < listenerCapacity; ++i)
    {
        Vaxo::ArrayAt<bool>(listenerFree, i) = true;
        // Message slot 0 is a real slot, so owing nothing needs -1 rather than zero.
        Vaxo::ArrayAt<int32_t>(listenerOwed, i) = -1;
    }
    for (int32_t i = 0; i < messageCapacity; ++i)
    {
        SlotMessage(i).Reset();
        SlotFree(i) = true;
    }
    traceDeliveries = CommandLineHolds(kGameTraceSwitch);
}

// Takes the lowest free slot, so a newcomer may be called before older listeners: with slots 0 to
// 4 taken and 2 freed, it gets 2. The listener is not compared with those present, so registering
// twice on a channel brings each message twice.
void MessageDispatcher::AddListener(VObject* listener, int32_t id)
{
    if (listeners == nullptr)
        Init();
    for (int32_t k = 0; k < listenerCapacity; ++k)
    {
        bool& free = Vaxo::ArrayAt<bool>(listenerFree, k);
        if (!free)
            continue;
        Vaxo::ArrayAt<ListenerSlot>(listeners, k) = ListenerSlot {listener, id};
        free = false;
        // Marks the slot when a running delivery of this channel has already passed it;
        // DeliverSlot makes up for the call at its end.
        Vaxo::ArrayAt<int32_t>(listenerOwed, k) = MissedDelivery(k, id);
        if (k > highestListener)
            highestListener = k;
        return;
    }
}

// Ends every registration of the listener, on all channels. highestListener stays where it is, and
// CallIfListening skips the freed slots below it.
void MessageDispatcher::RemoveListener(VObject* listener)
{
    if (listeners == nullptr)
        return;
    for (int32_t k = 0; k <= highestListener; ++k)
        if (Vaxo::ArrayAt<ListenerSlot>(listeners, k).listener == listener)
        {
            Vaxo::ArrayAt<bool>(listenerFree, k) = true;
            Vaxo::ArrayAt<int32_t>(listenerOwed, k) = -1;
        }
}

int32_t MessageDispatcher::MissedDelivery(int32_t listenerSlot, int32_t id)
{
    // While listener slot 3 is being called on channel 4, a registration for that channel in slot
    // 1 has been passed (1 <= 3) and gets the message slot; one in slot 5 gets -1, as its turn is
    // still to come.
    for (const Delivery* delivery = currentDelivery; delivery != nullptr; delivery = delivery->outer)
        if (delivery->id == id && listenerSlot <= delivery->position)
            return delivery->slot;
    return -1;
}

int32_t MessageDispatcher::TakeFreeSlot()
{
    if (messages == nullptr)
    {
        ReportDropOnce(reportedNoTables, kDroppedBeforeTables);
        return -1;
    }
    // The mark is a lower bound, not the next free slot: after slot 1 is taken it is 2, which may
    // itself be in use, so the scan still tests each slot.
    for (int32_t slot = lowestFreeMessage; slot < messageCapacity; ++slot)
        if (SlotFree(slot))
        {
            SlotFree(slot) = false;
            lowestFreeMessage = slot + 1;
            return slot;
        }
    lowestFreeMessage = messageCapacity;
    ReportDropOnce(reportedFullTable, kDroppedFullTable);
    return -1;
}

int32_t MessageDispatcher::Post(int32_t id, VString* text, int32_t intArg, float floatArg, Vector3 vectorArg, float dueTime)
{
    const int32_t slot = TakeFreeSlot();
    if (slot < 0)
        return slot;
    SlotMessage(slot) = Message {id, intArg, floatArg, vectorArg, text, dueTime};
    // In use but not in delivery means pending. Broadcast goes straight on to DeliverSlot, which
    // ends that state.
    SlotInDelivery(slot) = false;
    return slot;
}

void MessageDispatcher::DeliverSlot(int32_t slot)
{
    // Marked first, so that an Update or a cancel called by a listener passes over this slot
    // instead of delivering or freeing it a second time.
    SlotInDelivery(slot) = true;
    Message& message = SlotMessage(slot);
    message.dueTime = 0.0f;
    if (traceDeliveries)
        TraceDelivery(message);
    Delivery delivery {slot, message.id, 0, currentDelivery};
    currentDelivery = &delivery;
    // Listeners may register and remove during the delivery: the bound and the slots are read
    // again at every step.
    for (; delivery.position <= highestListener; ++delivery.position)
        CallIfListening(delivery.position, delivery.id, slot);
    // Every slot is passed now: a registration from here on owes the message too.
    delivery.position = listenerCapacity;
    // A listener called for an owed message may register another that is owed it as well, so the
    // scan repeats until it finds none.
    while (DeliverOwed(slot, delivery.id))
        continue;
    currentDelivery = delivery.outer;
    // Freed only now: listeners read the message from the slot, and a post made during the
    // delivery must not take it.
    FreeSlot(slot);
}

void MessageDispatcher::CallIfListening(int32_t listenerSlot, int32_t id, int32_t slot)
{
    const ListenerSlot& registration = VArrayElements<ListenerSlot>(listeners)[listenerSlot];
    // Tested at call time, since a listener called earlier may have removed this one or put
    // another registration in its slot.
    if (!VArrayElements<bool>(listenerFree)[listenerSlot] && registration.id == id)
        Vaxo::Via<IMessageListener>(registration.listener)->OnMessage(slot);
}

bool MessageDispatcher::DeliverOwed(int32_t slot, int32_t id)
{
    bool delivered = false;
    int32_t* owed = VArrayElements<int32_t>(listenerOwed);
    for (int32_t k = 0; k <= highestListener; ++k)
    {
        if (owed[k] != slot)
            continue;
        // Cleared before the call: if the call refills this listener slot, the mark that
        // AddListener sets must survive.
        owed[k] = -1;
        delivered = true;
        CallIfListening(k, id, slot);
    }
    return delivered;
}

void MessageDispatcher::TraceDelivery(const Message& message)
{
    const std::string text = Vaxo::StringToUtf8(message.text);
    char line[160];
    // A line longer than 159 characters is cut off by snprintf, which still terminates it.
    std::snprintf(line, sizeof(line), "bus t=%.3f ch=%d text=%s int=%d", static_cast<double>(QuorlEngine::Time::get_time()), message.id, text.c_str(), message.intArg);
    QuorlEngine::Debug::Log(Vaxo::NewStringUtf8(line));
}

void MessageDispatcher::FreeSlot(int32_t slot)
{
    SlotMessage(slot).dueTime = 0.0f;
    SlotFree(slot) = true;
    SlotInDelivery(slot) = false;
    // Keeps every slot below the mark in use: freeing slot 3 with the mark at 7 moves it back to
    // 3.
    if (slot < lowestFreeMessage)
        lowestFreeMessage = slot;
}

void MessageDispatcher::Broadcast(int32_t id, VString* text, int32_t intArg, float floatArg, Vector3 vectorArg)
{
    const int32_t slot = Post(id, text, intArg, floatArg, vectorArg, 0.0f);
    if (slot >= 0)
        DeliverSlot(slot);
}

void MessageDispatcher::Send(int32_t id, VString* text) { Broadcast(id, text, -1, -1.0f, kZeroVector); }
void MessageDispatcher::SendInt(int32_t id, VString* text, int32_t intArg) { Broadcast(id, text, intArg, -1.0f, kZeroVector); }
void MessageDispatcher::SendFloat(int32_t id, VString* text, float floatArg) { Broadcast(id, text, -1, floatArg, kZeroVector); }
void MessageDispatcher::SendVector(int32_t id, VString* text, Vector3 vectorArg) { Broadcast(id, text, -1, -1.0f, vectorArg); }
void MessageDispatcher::SendIntFloat(int32_t id, VString* text, int32_t intArg, float floatArg) { Broadcast(id, text, intArg, floatArg, kZeroVector); }
void MessageDispatcher::SendIntVector(int32_t id, VString* text, int32_t intArg, Vector3 vectorArg) { Broadcast(id, text, intArg, -1.0f, vectorArg); }

void MessageDispatcher::SendDelayed(int32_t id, VString* text, int32_t intArg, float floatArg, Vector3 vectorArg, float delay)
{
    // At time 10 with a delay of 0.5 the message is due at 10.5. The bound is lowered only if the
    // post got a slot, so a dropped message leaves it alone.
    const float dueTime = QuorlEngine::Time::get_time() + delay;
    if (Post(id, text, intArg, floatArg, vectorArg, dueTime) >= 0 && dueTime < earliestDueTime)
        earliestDueTime = dueTime;
}

// The int and float left out are 0 here, whereas the immediate sends pass -1.
void MessageDispatcher::SendAfter(int32_t id, VString* text, float delay) { SendDelayed(id, text, 0, 0.0f, kZeroVector, delay); }
void MessageDispatcher::SendIntAfter(int32_t id, VString* text, int32_t intArg, float delay) { SendDelayed(id, text, intArg, 0.0f, kZeroVector, delay); }

void MessageDispatcher::DeliverPendingNow(int32_t id)
{
    // Before the tables exist the capacity is 0, so the loop does not touch them.
    for (int32_t slot = 0; slot < messageCapacity; ++slot)
    {
        if (!IsPending(slot) || SlotMessage(slot).id != id)
            continue;
        Message& message = SlotMessage(slot);
        // The float and vector that were posted are replaced, so listeners get only the text and
        // the int as sent.
        message.floatArg = -1.0f;
        message.vectorArg = kZeroVector;
        DeliverSlot(slot);
    }
}

template<class Match>
void MessageDispatcher::CancelWhere(Match match)
{
    // earliestDueTime is not raised: at worst Update runs one pass that delivers nothing and sets
    // the bound anew.
    for (int32_t slot = 0; slot < messageCapacity; ++slot)
        if (IsPending(slot) && match(SlotMessage(slot)))
            FreeSlot(slot);
}

void MessageDispatcher::CancelAllPending()
{
    CancelWhere([](const Message&) { return true; });
}

void MessageDispatcher::CancelPending(int32_t id)
{
    CancelWhere([id](const Message& message) { return message.id == id; });
}

void MessageDispatcher::CancelPendingWithInt(int32_t id, int32_t intArg)
{
    CancelWhere([id, intArg](const Message& message) { return message.id == id && message.intArg == intArg; });
}

void MessageDispatcher::Update()
{
    // The engine's time stays the same through a frame: it is read once. A due message is
    // delivered from its own slot, so a full table loses none of them. The tables are never
    // replaced, so their elements are read through pointers taken once.
    if (messages == nullptr)
        return;
    const float now = QuorlEngine::Time::get_time();
    // Strictly later: a message due at 10.5 waits through a frame at exactly 10.5. After a pass
    // that left nothing pending the bound is infinity, and this returns until the next delayed
    // post.
    if (!(now > earliestDueTime))
        return;
    const bool* free = VArrayElements<bool>(messageFree);
    const bool* delivering = VArrayElements<bool>(messageInDelivery);
    const Message* slots = VArrayElements<Message>(messages);
    // What stays pending after this pass sets the next bound; messages posted during the pass
    // lower it as they are posted.
    earliestDueTime = std::numeric_limits<float>::infinity();
    for (int32_t slot = 0; slot < messageCapacity; ++slot)
    {
        // Read at each step, as the delivery of an earlier slot may have cancelled or delivered
        // this one.
        if (free[slot] || delivering[slot])
            continue;
        const float dueTime = slots[slot].dueTime;
        if (now > dueTime)
            DeliverSlot(slot);
        else if (dueTime < earliestDueTime)
            earliestDueTime = dueTime;
    }
}
}
