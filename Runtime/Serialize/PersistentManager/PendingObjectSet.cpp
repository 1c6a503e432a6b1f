/*
 * Does the less frequent work on pending records: table access, erasing, and adding or dropping
 * ranges. An id inside a range is served by that range's array, any other id by the hash table.
 */
#include "Runtime/Serialize/PersistentManager/PendingObjectSet.h"

PendingLoadRecord* PendingObjectSet::FindInTable(InstanceID id)
{
    auto found = m_Table.find(id);
    return found != m_Table.end() ? &found->second : nullptr;
}

std::pair<PendingLoadRecord*, bool> PendingObjectSet::InsertInTable(InstanceID id)
{
    PendingLoadRecord record;
    record.instanceID = id;
    auto [slot, inserted] = m_Table.insert({id, record});
    return {&slot->second, inserted};
}

void PendingObjectSet::Erase(InstanceID id)
{
    Range* range = FindRange(id);
    if (range == nullptr)
    {
        m_Table.erase(id);
        return;
    }
    PendingLoadRecord& record = RecordOf(*range, id);
    // A second erase of the same id stops here, so live is not counted down twice.
    if (record.instanceID == kInstanceIDNone)
        return;
    record.instanceID = kInstanceIDNone;
    // The pointer's distance from data() is the range's index. Later ranges move down, so Range
    // pointers found before are stale.
    if (--range->live == 0)
        m_Ranges.erase(m_Ranges.begin() + (range - m_Ranges.data()));
}

size_t PendingObjectSet::Size() const
{
    size_t size = m_Table.size();
    for (const Range& range : m_Ranges)
        size += range.live;
    return size;
}

void PendingObjectSet::Reserve(size_t count)
{
    m_Table.resize(m_Table.size() + count);
}

void PendingObjectSet::AddRange(InstanceID first, size_t span)
{
    Range range;
    range.first = first;
    range.records.resize(span);
    range.span = span;
    m_Ranges.push_back(std::move(range));
}

void PendingObjectSet::Reset()
{
    m_Table.Reset();
    m_Ranges.clear();
}
