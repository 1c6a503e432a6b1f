#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Serialize/PersistentManager/GlobalObjectRef.h"

// Objects of files <-> InstanceIDs. Ids given to file objects are positive and even, each the
// highest so far plus 2. A whole file loaded with preallocation uses an active range instead:
// the id of path p of the range's file is first + 2p, computed rather than stored.
class PersistentIDTable
{
public:
    // 0 for file index -1.
    InstanceID ToInstanceID(const GlobalObjectRef& ref);
    // False (and {-1, 0}) when the id belongs to no file object.
    bool ToGlobalRef(InstanceID id, GlobalObjectRef& ref) const;
    void Remove(InstanceID id);
    // Drops every entry of the file.
    void RemoveFile(int32_t fileIndex);

    // Reserves ids for local identifiers 0..highestPathID of the file and activates the range;
    // false, with nothing reserved, when the range would not fit in positive 32-bit ids.
    bool ActivateRange(int32_t fileIndex, int64_t highestPathID, InstanceID& first);
    void DeactivateRange();

    InstanceID GetHighestID() const { return m_Highest; }
    void SetHighestID(InstanceID highest) { m_Highest = highest; }
    // Every mapped id of the file.
    void CollectFileIDs(int32_t fileIndex, std::vector<InstanceID>& ids) const;

private:
    bool InRange(const GlobalObjectRef& ref) const;

    std::map<GlobalObjectRef, InstanceID> m_ByRef;
    std::map<InstanceID, GlobalObjectRef> m_ByID;
    InstanceID m_Highest = 0;
    InstanceID m_RangeFirst = 0;
    InstanceID m_RangeLast = 0;
    int32_t m_RangeFile = -1;
};
