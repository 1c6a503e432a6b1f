#pragma once
#include <deque>
#include <mutex>

#include "Runtime/Objects/ObjectTypes.h"

// Entries (object ids, or ids with what they wait for) read on the loading thread, waiting for
// their main-thread integration: one thread appends, the other takes from the front.
template<class Entry>
class IntegrationQueueOf
{
public:
    void Push(const Entry& id)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Ids.push_back(id);
    }
    // False when empty.
    bool Front(Entry& id)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Ids.empty())
            return false;
        id = m_Ids.front();
        return true;
    }
    void PopFront()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Ids.pop_front();
    }
    bool Empty()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Ids.empty();
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::deque<Entry>().swap(m_Ids);
    }

private:
    std::mutex m_Lock;
    std::deque<Entry> m_Ids;
};

using IntegrationQueue = IntegrationQueueOf<InstanceID>;
