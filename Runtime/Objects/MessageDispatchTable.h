#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Objects/ComponentMessage.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

using MessageHandler = void (*)(Object* receiver, int messageIndex, MessageData* data);
using WillHandleMessageQuery = bool (*)(Object* receiver, int messageIndex);

// The handlers of one class, indexed by message index. The arrays may be shorter than the number
// of messages.
struct MessageHandlerSet
{
    std::vector<MessageHandler> handlers;
    std::vector<int32_t> parameterTypes; // 0: not declared
    MessageHandler defaultHandler = nullptr;
    WillHandleMessageQuery willHandle = nullptr;

    MessageHandler HandlerAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < handlers.size() ? handlers[index] : nullptr;
    }
    void GrowTo(size_t messageCount);
};

// Which class handles which message and the handler to call, answered by one load: a row per
// message holds every class's handler, null where the class does not handle it. Built once at
// start-up from the classes' registrations and the class tree, read-only afterwards except for
// modules muting a message for a while.
class MessageDispatchTable
{
public:
    // Indices follow the byte order of the message names; records marked kMessageNotInTable get none.
    explicit MessageDispatchTable(const std::vector<ComponentMessage*>& messages);

    void RegisterHandler(ClassID classID, const ComponentMessage& message, MessageHandler handler, int32_t parameterType);
    void SetDefaultHandler(ClassID classID, MessageHandler handler, WillHandleMessageQuery willHandle);
    // Inherits handlers down the class tree and fills the delivery rows.
    void Build();

    // Null when the class does not handle the message; inline because SendMessage asks it for
    // every component.
    MessageHandler HandlerFor(ClassID classID, const ComponentMessage& message) const
    {
        const MessageHandler* row = DeliveryRow(message);
        return row == nullptr ? nullptr : HandlerInRow(row, classID, m_ClassSlotCount);
    }
    // One message's handlers for sending it to many components: the row, else null when the
    // message has no index here or the table is not built.
    const MessageHandler* DeliveryRow(const ComponentMessage& message) const
    {
        if (message.index < 0 || static_cast<size_t>(message.index) >= m_Messages.size() || m_Delivery.empty())
            return nullptr;
        return m_Delivery.data() + static_cast<size_t>(message.index) * static_cast<size_t>(m_ClassSlotCount);
    }
    static MessageHandler HandlerInRow(const MessageHandler* row, ClassID classID, int32_t classSlotCount)
    {
        return static_cast<uint32_t>(classID) < static_cast<uint32_t>(classSlotCount) ? row[classID] : nullptr;
    }
    int32_t GetClassSlotCount() const { return m_ClassSlotCount; }
    bool HandlesMessage(ClassID classID, const ComponentMessage& message) const { return HandlerFor(classID, message) != nullptr; }
    // Switches one class's delivery after the build (a module muting a message for a while).
    void SetHandlesMessage(ClassID classID, const ComponentMessage& message, bool handles);
    bool WillHandle(Object* object, const ComponentMessage& message) const;

    int GetMessageCount() const { return static_cast<int>(m_Messages.size()); }
    ComponentMessage GetMessage(int index) const { return m_Messages[index]; }
    const char* GetMessageName(int index) const { return m_Messages[index].name; }
    int32_t GetMessageParameterType(int index) const { return m_Messages[index].parameterType; }
    // -1 when no message of the table has the name.
    int FindMessageIndex(const char* name) const;

private:
    MessageHandlerSet& PendingSetFor(ClassID classID);
    void InheritFromBases();
    bool ClassHandles(int classSlot, int messageIndex);
    // The explicit handler, else the default one: what a delivery to the class calls.
    MessageHandler TargetOf(int classSlot, int messageIndex) const;

    // Message-major: m_Delivery[messageIndex * m_ClassSlotCount + classID].
    std::vector<MessageHandler, LabelledAllocator<MessageHandler, kMemPermanent>> m_Delivery;
    std::vector<MessageHandlerSet> m_Classes;
    std::vector<MessageHandlerSet> m_Pending;
    int32_t m_ClassSlotCount = 0;
    std::vector<ComponentMessage> m_Messages;
    std::map<std::string, int> m_IndexByName;
};

// The engine's table. Created after class registration and before classes register handlers,
// built after they all did; sending before the build delivers nothing.
void CreateMessageDispatchTable();
void CreateMessageDispatchTable(const std::vector<ComponentMessage*>& messages);
void BuildMessageDispatchTable();
void DestroyMessageDispatchTable();
// Null outside the table's lifetime.
MessageDispatchTable* GetMessageDispatchTable();

// Dispatches to the one object when its class handles the message.
void SendMessageToObject(Object* object, const ComponentMessage& message, MessageData* data);
