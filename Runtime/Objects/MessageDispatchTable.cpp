/*
 * Turns handler registrations into a flat grid of function pointers, one row per message and one
 * column per class id, so that a send needs a single lookup. The constructor numbers the messages
 * and writes the numbers back into the caller's records, which registration and sending then use
 * as indices. Registrations gather in m_Pending; Build fills gaps from base classes, moves the
 * sets to m_Classes and derives m_Delivery from them. A handler registered after Build stays in
 * m_Pending and does not reach the rows by itself. The free functions at the end own the one
 * shared table.
 */
#include "Runtime/Objects/MessageDispatchTable.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"

namespace
{
std::unique_ptr<MessageDispatchTable>& Table()
{
    static std::unique_ptr<MessageDispatchTable> table;
    return table;
}

bool SameText(const char* a, const char* b)
{
    // strcmp must not see a null pointer, so a null name equals only another null name.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

// Only logs; the constructor carries on with the first definition it met.
void ReportConflictingDefinitions(const ComponentMessage& first, const ComponentMessage& again)
{
    const std::string definitions = std::string("There are conflicting definitions of the message: ") + again.name +
                                    ". The parameter of one message has to be the same across all definitions of that message.";
    if (first.parameterType != again.parameterType)
        ErrorString(definitions);
    if (!SameText(first.scriptParameterTypeName, again.scriptParameterTypeName))
        ErrorString(definitions);
    if (first.options != again.options)
        ErrorString(std::string("There are conflicting options of the message: ") + again.name);
}

// The largest ClassID derived from Component, computed from the registry once.
ClassID LargestComponentClassID()
{
    // The static keeps the first answer, so component classes registered later are not counted.
    // Taking the last entry as the largest relies on ascending ids.
    static const ClassID largest = [] {
        std::vector<int32_t> derived;
        ClassRegistry::FindDerivedClasses(kClassIDComponent, derived, false);
        return derived.empty() ? 0 : derived.back();
    }();
    return largest;
}

ClassID LargestRegisteredClassID()
{
    std::vector<int32_t> all;
    ClassRegistry::FindDerivedClasses(kClassIDObject, all, false);
    return all.empty() ? 0 : all.back();
}
}

// Grows both arrays so that one message index is valid in either, and never shrinks them. New
// entries mean no handler (null) and no declared parameter type (0).
void MessageHandlerSet::GrowTo(size_t messageCount)
{
    if (handlers.size() < messageCount)
        handlers.resize(messageCount, nullptr);
    if (parameterTypes.size() < messageCount)
        parameterTypes.resize(messageCount, 0);
}

MessageDispatchTable::MessageDispatchTable(const std::vector<ComponentMessage*>& messages)
{
    // The sorted map sets the numbering: messages named "Start" and "Awake" get index 1 and 0,
    // whatever their order in the input.
    std::map<std::string, ComponentMessage*> byName;
    for (ComponentMessage* message : messages)
    {
        if (message->options & kMessageNotInTable)
            continue;
        // emplace keeps the existing entry when a name repeats, so the first definition supplies
        // the options and parameter type stored in the table.
        auto [found, inserted] = byName.emplace(message->name, message);
        if (!inserted)
            ReportConflictingDefinitions(*found->second, *message);
    }
    for (auto& [name, message] : byName)
    {
        const int index = static_cast<int>(m_Messages.size());
        m_Messages.push_back(*message);
        m_Messages.back().index = index;
        m_IndexByName.emplace(name, index);
    }
    // Writes to every record passed in, duplicates included, so records sharing a name share an
    // index. The -1 of an excluded message is what RegisterHandler, DeliveryRow and WillHandle
    // test for.
    for (ComponentMessage* message : messages)
    {
        message->index = (message->options & kMessageNotInTable) ? -1 : m_IndexByName.at(message->name);
    }
}

// The class id must not be negative; both callers check that. The returned reference lasts only
// until a later call grows m_Pending.
MessageHandlerSet& MessageDispatchTable::PendingSetFor(ClassID classID)
{
    // Sizing for the largest component at once avoids repeated growth: if that id is 200,
    // registering class 50 makes 201 slots, and class 300 then extends them to 301.
    const size_t needed = static_cast<size_t>(std::max(classID, LargestComponentClassID())) + 1;
    if (m_Pending.size() < needed)
        m_Pending.resize(needed);
    return m_Pending[classID];
}

void MessageDispatchTable::RegisterHandler(ClassID classID, const ComponentMessage& message, MessageHandler handler,
                                           int32_t parameterType)
{
    if (message.index < 0 || classID < 0)
        return;
    MessageHandlerSet& set = PendingSetFor(classID);
    set.GrowTo(static_cast<size_t>(message.index) + 1);
    set.handlers[message.index] = handler;
    // A declared type of 0 makes ClassHandles skip its type comparison.
    set.parameterTypes[message.index] = parameterType;
}

void MessageDispatchTable::SetDefaultHandler(ClassID classID, MessageHandler handler, WillHandleMessageQuery willHandle)
{
    if (classID < 0)
        return;
    MessageHandlerSet& set = PendingSetFor(classID);
    set.defaultHandler = handler;
    set.willHandle = willHandle;
}

void MessageDispatchTable::InheritFromBases()
{
    for (ClassID classID = 0; classID < static_cast<ClassID>(m_Pending.size()); ++classID)
    {
        const ClassRecord* record = ClassRegistry::FindClassRecord(classID);
        if (record == nullptr)
            continue;
        MessageHandlerSet& set = m_Pending[classID];
        // Walks from the nearest base to the root and fills only empty entries, so the closest
        // definition wins. It does not matter whether a base was processed before this class: a
        // base that was already holds the same handlers the walk would find further up.
        for (const ClassRecord* base = record->base; base != nullptr; base = base->base)
        {
            const MessageHandlerSet& inherited = m_Pending[base->classID];
            set.GrowTo(inherited.handlers.size());
            for (size_t index = 0; index < inherited.handlers.size(); ++index)
            {
                // Looks only at explicit handlers, so a class with its own default handler still
                // inherits explicit ones, and TargetOf prefers those.
                if (set.handlers[index] == nullptr && inherited.handlers[index] != nullptr)
                {
                    set.handlers[index] = inherited.handlers[index];
                    set.parameterTypes[index] = inherited.parameterTypes[index];
                }
            }
            // The default handler and its query are inherited as a pair, because the query answers
            // for that particular handler.
            if (set.defaultHandler == nullptr)
            {
                set.defaultHandler = inherited.defaultHandler;
                set.willHandle = inherited.willHandle;
            }
        }
    }
}

bool MessageDispatchTable::ClassHandles(int classSlot, int messageIndex)
{
    const MessageHandlerSet& set = m_Classes[classSlot];
    const ComponentMessage& message = m_Messages[messageIndex];
    const bool explicitHandler = set.HandlerAt(messageIndex) != nullptr;
    // A default handler stands in only for script-visible messages; for others the class needs an
    // explicit handler.
    if (!explicitHandler && !(set.defaultHandler != nullptr && (message.options & kMessageScriptVisible)))
        return false;
    // Only explicit handlers declare a type. A mismatch is logged and leaves the cell null, so the
    // handler is not called with an argument of another type.
    const int32_t declared = explicitHandler ? set.parameterTypes[messageIndex] : 0;
    if (declared != 0 && declared != message.parameterType)
    {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "The message: %s in the class with classID: %d uses a parameter type that is different from the "
                      "message's parameter type: %d != %d.",
                      message.name, classSlot, declared, message.parameterType);
        ErrorString(text);
        return false;
    }
    return true;
}

MessageHandler MessageDispatchTable::TargetOf(int classSlot, int messageIndex) const
{
    const MessageHandlerSet& set = m_Classes[classSlot];
    if (MessageHandler handler = set.HandlerAt(messageIndex))
        return handler;
    return set.defaultHandler;
}

void MessageDispatchTable::Build()
{
    // Classes without registrations need a slot too, since they may inherit handlers and
    // InheritFromBases indexes by base class id.
    m_Pending.resize(static_cast<size_t>(LargestRegisteredClassID()) + 1);
    InheritFromBases();
    m_Classes = std::move(m_Pending);
    m_Pending.clear();
    m_ClassSlotCount = static_cast<int32_t>(m_Classes.size());

    // Starts with every cell null; the loop fills in the handled ones. With 200 class slots,
    // message 2 for class 5 sits at 2 * 200 + 5 = 405.
    m_Delivery.assign(m_Messages.size() * static_cast<size_t>(m_ClassSlotCount), nullptr);
    for (int messageIndex = 0; messageIndex < GetMessageCount(); ++messageIndex)
    {
        MessageHandler* row = m_Delivery.data() + static_cast<size_t>(messageIndex) * m_ClassSlotCount;
        for (int classSlot = 0; classSlot < m_ClassSlotCount; ++classSlot)
        {
            if (ClassHandles(classSlot, messageIndex))
                row[classSlot] = TargetOf(classSlot, messageIndex);
        }
    }
}

void MessageDispatchTable::SetHandlesMessage(ClassID classID, const ComponentMessage& message, bool handles)
{
    const MessageHandler* row = DeliveryRow(message);
    // The unsigned comparison also rejects negative class ids, which become very large values.
    if (row == nullptr || static_cast<uint32_t>(classID) >= static_cast<uint32_t>(m_ClassSlotCount))
        return;
    // DeliveryRow returns a const pointer, so the offset is recovered to write through m_Delivery.
    // Muting leaves m_Classes alone, which is where TargetOf finds the handler again.
    m_Delivery[static_cast<size_t>(row - m_Delivery.data()) + static_cast<size_t>(classID)] = handles ? TargetOf(classID, message.index) : nullptr;
}

bool MessageDispatchTable::WillHandle(Object* object, const ComponentMessage& message) const
{
    const ClassID classID = object->GetCachedClassID();
    // Before Build the slot count is 0, so every object gets false here.
    if (message.index < 0 || classID < 0 || classID >= m_ClassSlotCount)
        return false;
    const MessageHandlerSet& set = m_Classes[classID];
    if (set.HandlerAt(message.index) != nullptr)
        return true;
    // A default handler serves many messages, so its query decides for this particular object;
    // without a query the answer is false.
    if (set.defaultHandler != nullptr && (message.options & kMessageScriptVisible))
        return set.willHandle != nullptr && set.willHandle(object, message.index);
    return false;
}

int MessageDispatchTable::FindMessageIndex(const char* name) const
{
    auto found = m_IndexByName.find(name);
    return found == m_IndexByName.end() ? -1 : found->second;
}

void CreateMessageDispatchTable()
{
    CreateMessageDispatchTable(GetBuiltinComponentMessages());
}

void CreateMessageDispatchTable(const std::vector<ComponentMessage*>& messages)
{
    // The new table is complete before it replaces the old one, whose pointers from
    // GetMessageDispatchTable become invalid.
    Table() = std::make_unique<MessageDispatchTable>(messages);
}

void BuildMessageDispatchTable()
{
    if (Table())
        Table()->Build();
}

void DestroyMessageDispatchTable()
{
    Table().reset();
}

MessageDispatchTable* GetMessageDispatchTable()
{
    return Table().get();
}

void SendMessageToObject(Object* object, const ComponentMessage& message, MessageData* data)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr || object == nullptr)
        return;
    // A null handler covers an unhandled or muted message, an excluded one and a table not yet
    // built; the send is then dropped silently.
    if (MessageHandler handler = table->HandlerFor(object->GetCachedClassID(), message))
        handler(object, message.index, data);
}
