#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

class Object;
struct ComponentMessage;
struct MessageData;
class DependentList;

// Both kinds of linked record begin with the object they belong to, which receives the messages.
struct DependentRecord
{
    explicit DependentRecord(Object* owner) : m_Owner(owner) {}
    Object* m_Owner;
};

// One object's single link into another object's dependent list.
class DependentLink : public DependentRecord
{
public:
    explicit DependentLink(Object* owner) : DependentRecord(owner) {}
    ~DependentLink() { Unlink(); }
    DependentLink(const DependentLink&) = delete;
    DependentLink& operator=(const DependentLink&) = delete;

    // Removes the link from its list; nothing when it is not linked.
    void Unlink();
    DependentList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; }

private:
    friend class DependentList;
    DependentList* m_List = nullptr;
    int32_t m_Index = -1;
};

// The objects that depend on an object (the users of an animation clip, avatar or controller),
// linked both ways so that either side drops an edge in constant time: each entry records where
// its twin lives (a list entry's position in the other list, -1 for a single link).
class DependentList : public DependentRecord
{
public:
    explicit DependentList(Object* owner) : DependentRecord(owner), m_Entries(kMemDynamicArray) {}
    ~DependentList() { UnlinkAll(); }
    DependentList(const DependentList&) = delete;
    DependentList& operator=(const DependentList&) = delete;

    // Links both lists to each other; linking twice makes two edges.
    void Connect(DependentList& other);
    // Links a single link here, after unlinking it from any list.
    void LinkSingle(DependentLink& link);
    // Swap-removes the entry and fixes the twin of the entry moved into its place.
    void RemoveAt(int32_t index);
    // Sends the message to every linked owner, last to first; receivers may unlink during it.
    void SendMessageToAll(const ComponentMessage& message, MessageData* data) const;
    // Removes every edge on the other side too and frees the entries.
    void UnlinkAll();
    void Reserve(size_t count) { m_Entries.reserve(count); }

    size_t GetCount() const { return m_Entries.size(); }
    Object* GetLinkedOwner(size_t index) const { return m_Entries[index].record->m_Owner; }

private:
    struct Entry
    {
        DependentRecord* record;
        int32_t backIndex; // -1: a DependentLink
    };
    dynamic_array<Entry> m_Entries;
};
