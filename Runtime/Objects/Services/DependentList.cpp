/*
 * Keeps two-way links between objects consistent while entries change position. Each side stores
 * the index of its twin, so an operation that moves an entry must also write the new index on the
 * other side.
 */
#include "Runtime/Objects/Services/DependentList.h"

#include <algorithm>

#include "Runtime/Objects/MessageDispatchTable.h"

void DependentLink::Unlink()
{
    if (m_List != nullptr)
        m_List->RemoveAt(m_Index);
    m_List = nullptr;
    m_Index = -1;
}

void DependentList::Connect(DependentList& other)
{
    // Both indices are taken before the push that fills them: with 3 entries here and 5 in the
    // other list, this side stores 5 and the other stores 3.
    const int32_t ownIndex = int32_t(m_Entries.size());
    m_Entries.push_back({&other, int32_t(other.m_Entries.size())});
    other.m_Entries.push_back({this, ownIndex});
}

void DependentList::LinkSingle(DependentLink& link)
{
    link.Unlink();
    link.m_List = this;
    link.m_Index = int32_t(m_Entries.size());
    m_Entries.push_back({&link, -1});
}

void DependentList::RemoveAt(int32_t index)
{
    const int32_t last = int32_t(m_Entries.size()) - 1;
    if (index < 0 || index > last)
        return;
    if (index != last)
    {
        // Removing index 1 of 4 moves entry 3 to index 1 and tells its twin so. The removed
        // entry's own twin is left to the caller.
        const Entry moved = m_Entries[last];
        m_Entries[index] = moved;
        if (moved.backIndex == -1)
            static_cast<DependentLink*>(moved.record)->m_Index = index;
        else
            static_cast<DependentList*>(moved.record)->m_Entries[moved.backIndex].backIndex = index;
    }
    m_Entries.pop_back();
}

void DependentList::SendMessageToAll(const ComponentMessage& message, MessageData* data) const
{
    for (size_t position = m_Entries.size(); position > 0;)
    {
        --position;
        SendMessageToObject(m_Entries[position].record->m_Owner, message, data);
        // If a receiver's unlinking shrinks the list from 5 entries to 2, position drops from 4 to
        // 2 and the walk continues at entry 1.
        position = std::min(position, m_Entries.size());
    }
}

void DependentList::UnlinkAll()
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.backIndex == -1)
        {
            DependentLink* link = static_cast<DependentLink*>(entry.record);
            link->m_List = nullptr;
            link->m_Index = -1;
        }
        else
            static_cast<DependentList*>(entry.record)->RemoveAt(entry.backIndex);
    }
    m_Entries.clear_dealloc();
}
