/*
 * Finds a key's range by binary search, which works only while the pairs stay sorted by StateKey's
 * operator<.
 */
#include "Runtime/Animator/StateMachineBehaviourVectorDescription.h"

#include <algorithm>

const StateRange* StateRangeMap::Find(const StateKey& key) const
{
    const auto found = std::lower_bound(begin(), end(), key, [](const std::pair<StateKey, StateRange>& entry, const StateKey& wanted) {
        return entry.first < wanted;
    });
    // lower_bound stops at the first key not below the wanted one, so a larger key there means no
    // entry.
    if (found == end() || key < found->first)
        return nullptr;
    return &found->second;
}
