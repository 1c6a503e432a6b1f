/*
 * Finds objects by local identifier with a binary search, which gives right answers only while the
 * table is in ascending order; nothing here sorts or checks it.
 */
#include "Runtime/Serialize/SerializedFile/SerializedFileTables.h"

#include <algorithm>

ObjectTableEntry* SerializedFileTables::FindObject(int64_t localID)
{
    auto found = std::lower_bound(objects.begin(), objects.end(), localID,
                                  [](const ObjectTableEntry& entry, int64_t id) { return entry.localID < id; });
    return found != objects.end() && found->localID == localID ? &*found : nullptr;
}

const ObjectTableEntry* SerializedFileTables::FindObjectAtOrAway(int64_t localID, size_t& hint) const
{
    // The bounds test covers an empty table and a hint left from a longer one.
    if (hint < objects.size() && objects[hint].localID == localID)
        return &objects[hint];
    const ObjectTableEntry* found = FindObject(localID);
    // A miss leaves the hint where it was.
    if (found != nullptr)
        hint = static_cast<size_t>(found - objects.data());
    return found;
}

const ObjectTableEntry* SerializedFileTables::FindObject(int64_t localID) const
{
    return const_cast<SerializedFileTables*>(this)->FindObject(localID);
}
