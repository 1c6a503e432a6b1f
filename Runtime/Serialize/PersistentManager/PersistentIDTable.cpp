/*
 * Translates between file objects and InstanceIDs in both directions. Ids of the active range are
 * computed, while other pairs are stored in two maps that must always hold the same pairs. Single
 * ids and ranges both continue from m_Highest.
 */
#include "Runtime/Serialize/PersistentManager/PersistentIDTable.h"

#include <limits>

#include "Runtime/Core/Logging/LogAssert.h"

bool PersistentIDTable::InRange(const GlobalObjectRef& ref) const
{
    // Paths outside [0, (last - first) / 2] would land on ids that belong to other objects.
    return m_RangeFile != -1 && ref.serializedFileIndex == m_RangeFile && ref.pathID >= 0 &&
           ref.pathID <= (int64_t(m_RangeLast) - m_RangeFirst) / 2;
}

InstanceID PersistentIDTable::ToInstanceID(const GlobalObjectRef& ref)
{
    if (ref.serializedFileIndex == -1)
        return kInstanceIDNone;
    // The range is asked first, so its computed id wins over a stored one for the same object.
    if (InRange(ref))
        return static_cast<InstanceID>(m_RangeFirst + 2 * ref.pathID);
    auto found = m_ByRef.find(ref);
    if (found != m_ByRef.end())
        return found->second;
    // Tested before adding, as the sum would overflow: from 2147483644 the id 2147483646 is still
    // given, and the next request fails.
    if (m_Highest > std::numeric_limits<InstanceID>::max() - 2)
    {
        ErrorString("No instance IDs are left for objects of serialized files.");
        return kInstanceIDNone;
    }
    m_Highest += 2;
    m_ByRef.emplace(ref, m_Highest);
    m_ByID.emplace(m_Highest, ref);
    return m_Highest;
}

bool PersistentIDTable::ToGlobalRef(InstanceID id, GlobalObjectRef& ref) const
{
    if (m_RangeFile != -1 && id >= m_RangeFirst && id <= m_RangeLast)
    {
        // Undoes first + 2p: in a range starting at 12, id 18 is path 3.
        ref = {m_RangeFile, (int64_t(id) - m_RangeFirst) / 2};
        return true;
    }
    auto found = m_ByID.find(id);
    if (found == m_ByID.end())
    {
        ref = {-1, 0};
        return false;
    }
    ref = found->second;
    return true;
}

void PersistentIDTable::Remove(InstanceID id)
{
    auto found = m_ByID.find(id);
    if (found == m_ByID.end())
        return;
    m_ByRef.erase(found->second);
    m_ByID.erase(found);
}

void PersistentIDTable::RemoveFile(int32_t fileIndex)
{
    // References sort by file first and path second, so the lowest and highest path values enclose
    // exactly this file's entries.
    auto begin = m_ByRef.lower_bound({fileIndex, std::numeric_limits<int64_t>::min()});
    auto end = m_ByRef.upper_bound({fileIndex, std::numeric_limits<int64_t>::max()});
    for (auto entry = begin; entry != end; ++entry)
        m_ByID.erase(entry->second);
    m_ByRef.erase(begin, end);
}

bool PersistentIDTable::ActivateRange(int32_t fileIndex, int64_t highestPathID, InstanceID& first)
{
    // Computed in 64 bits so that a range too long for an InstanceID can be recognised. With
    // m_Highest at 10 and highestPathID 5, the range is 12 to 22.
    const int64_t rangeFirst = int64_t(m_Highest) + 2;
    const int64_t rangeLast = highestPathID >= 0 ? rangeFirst + 2 * highestPathID : -1;
    if (highestPathID < 0 || highestPathID > std::numeric_limits<InstanceID>::max() ||
        rangeLast > std::numeric_limits<InstanceID>::max())
        return false;
    m_RangeFirst = static_cast<InstanceID>(rangeFirst);
    m_RangeLast = static_cast<InstanceID>(rangeLast);
    m_RangeFile = fileIndex;
    // The whole range counts as given, used or not: ids given later start behind it, even after it
    // is deactivated.
    m_Highest = m_RangeLast;
    first = m_RangeFirst;
    return true;
}

void PersistentIDTable::DeactivateRange()
{
    m_RangeFirst = 0;
    m_RangeLast = 0;
    m_RangeFile = -1;
}

void PersistentIDTable::CollectFileIDs(int32_t fileIndex, std::vector<InstanceID>& ids) const
{
    auto begin = m_ByRef.lower_bound({fileIndex, std::numeric_limits<int64_t>::min()});
    for (auto entry = begin; entry != m_ByRef.end() && entry->first.serializedFileIndex == fileIndex; ++entry)
        ids.push_back(entry->second);
}
