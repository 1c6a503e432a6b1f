#include "Runtime/Objects/InstanceIDMap.h"

// The table doubles once half full, so the largest item count that still fits the initial buckets.
InstanceIDMap::InstanceIDMap() : m_Table(kInitialBucketCount / 2 - 1)
{
    m_Table.set_empty_key(kEmptyKey);
    m_Table.set_deleted_key(kDeletedKey);
}

void InstanceIDMap::InsertObject(InstanceID id, Object* object)
{
    if (IsMarkerKey(id))
        return;
    m_Table.insert(std::make_pair(id, object));
}

void InstanceIDMap::EraseObject(InstanceID id, const Object* object)
{
    if (IsMarkerKey(id))
        return;
    Table::iterator found = m_Table.find(id);
    if (found != m_Table.end() && found->second == object)
        m_Table.erase(found);
}

InstanceIDMap& GetInstanceIDMap()
{
    static InstanceIDMap map;
    return map;
}
