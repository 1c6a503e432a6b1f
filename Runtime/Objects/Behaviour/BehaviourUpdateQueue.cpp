#include "Runtime/Objects/Behaviour/BehaviourUpdateQueue.h"

#include <algorithm>

#include "Runtime/Objects/Behaviour/Behaviour.h"

void BehaviourUpdateSlot::RemoveFromList()
{
    if (m_Queue != nullptr)
        m_Queue->Remove(*this);
}

void BehaviourUpdateSlot::SetDirectCall(BehaviourDirectCall call, VObject* target, BehaviourDirectCallFailure failure, int32_t logContext)
{
    if (m_Queue == nullptr)
        return;
    auto& entry = m_Queue->EntryOf(*this);
    entry.directCall = call;
    entry.target = target;
    entry.failure = failure;
    entry.logContext = logContext;
}

void BehaviourUpdateSlot::ForgetDirectCall()
{
    if (m_Queue != nullptr)
        m_Queue->EntryOf(*this).directCall = nullptr;
}

// Slots still entered are let go, so that none is left pointing at the freed queue.
BehaviourUpdateQueue::~BehaviourUpdateQueue()
{
    for (Entries* entries : { &m_Active, &m_Pending })
    {
        for (Entry& entry : *entries)
        {
            if (entry.slot != nullptr)
                entry.slot->m_Queue = nullptr;
        }
    }
}

void BehaviourUpdateQueue::Add(BehaviourUpdateSlot& slot)
{
    slot.RemoveFromList();
    slot.m_Queue = this;
    slot.m_Pending = true;
    slot.m_Index = static_cast<uint32_t>(m_Pending.size());
    m_Pending.push_back(Entry { &slot, slot.GetOwner(), nullptr, nullptr, nullptr, 0 });
}

// The last waiting entry is dropped at once, so that enabling and disabling over and over between
// passes does not pile up blanks.
void BehaviourUpdateQueue::Remove(BehaviourUpdateSlot& slot)
{
    if (slot.m_Pending && slot.m_Index + 1 == m_Pending.size())
        m_Pending.pop_back();
    else
    {
        EntryOf(slot) = Entry { nullptr, nullptr, nullptr, nullptr, nullptr, 0 };
        if (!slot.m_Pending)
            ++m_LeftCount;
    }
    slot.m_Queue = nullptr;
    slot.m_Pending = false;
}

void BehaviourUpdateQueue::IntegratePending()
{
    for (const Entry& entry : m_Pending)
    {
        if (entry.slot == nullptr)
            continue;
        entry.slot->m_Pending = false;
        entry.slot->m_Index = static_cast<uint32_t>(m_Active.size());
        m_Active.push_back(entry);
    }
    m_Pending.clear();
}

// Entries are read by index, each just before its call: a call may add entries (a pass run from
// inside a call integrates its waiting ones), which the array's growth must not invalidate; those
// are past the count this pass started with.
void BehaviourUpdateQueue::CallAll(void (Behaviour::*operation)())
{
    ++m_PassDepth;
    const size_t count = m_Active.size();
    for (size_t index = 0; index < count; ++index)
    {
        const Entry& entry = m_Active[index];
        if (entry.directCall != nullptr)
            CallDirectly(entry);
        else if (entry.owner != nullptr)
            (entry.owner->*operation)();
    }
    if (--m_PassDepth == 0)
        CloseUpLeftEntries();
}

// The entry may be blanked or moved by the call: the handler and context are taken first.
inline void BehaviourUpdateQueue::CallDirectly(const Entry& entry)
{
    const BehaviourDirectCallFailure failure = entry.failure;
    const int32_t logContext = entry.logContext;
    try
    {
        entry.directCall(entry.target);
    }
    catch (...)
    {
        failure(logContext);
    }
}

// Entries before the first blank keep their places, so their slots are not touched.
void BehaviourUpdateQueue::CloseUpLeftEntries()
{
    if (m_LeftCount == 0)
        return;
    auto isBlank = [](const Entry& entry) { return entry.slot == nullptr; };
    size_t kept = static_cast<size_t>(std::find_if(m_Active.begin(), m_Active.end(), isBlank) - m_Active.begin());
    for (size_t index = kept + 1; index < m_Active.size(); ++index)
    {
        if (isBlank(m_Active[index]))
            continue;
        m_Active[kept] = m_Active[index];
        m_Active[kept].slot->m_Index = static_cast<uint32_t>(kept);
        ++kept;
    }
    m_Active.resize(kept);
    m_LeftCount = 0;
}
