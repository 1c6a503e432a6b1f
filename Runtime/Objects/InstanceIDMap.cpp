#include "Runtime/Objects/InstanceIDMap.h"

// The table doubles once half full, so the largest item count that still fits the initial buckets.
InstanceIDMap::InstanceIDMap() : m_Table(kInitialBucketCount / 2 - 1)
{
    m_Table.set_empty_key(kEmptyKey);
    m_Table.set_deleted_key(kDeletedKey);
}

// The two marker keys are odd and so never ids; letting one into the table would corrupt it.
static bool IsMarkerKey(InstanceID id)
{
    return id == InstanceIDMap::kEmptyKey || id == InstanceIDMap::kDeletedKey;
}

void InstanceIDMap::InsertObject(InstanceID id, Object* object)
{
    if (IsMarkerKey(id))
        return;
    m_Table.insert(std::make_pair(id, object));
}

void InstanceIDMap::EraseObject(InstanceID id)
{
    if (!IsMarkerKey(id))
        m_Table.erase(id);
}

Object* InstanceIDMap::Find(InstanceID id) const
{
    if (IsMarkerKey(id))
        return nullptr;
    const_iterator found = m_Table.find(id);
    return found == m_Table.end() ? nullptr : found->second;
}

InstanceIDMap& GetInstanceIDMap()
{
    static InstanceIDMap map;
    return map;
}
