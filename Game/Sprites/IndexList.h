#pragma once
#include <cstdint>

namespace Game
{
// Removes the first `index` from the first `count` entries of an ordered list of record indices:
// the later entries move down one place, the count drops and the freed last entry reads -1.
inline void RemoveFromIndexList(int32_t* list, int32_t& count, int32_t index)
{
    int32_t at = 0;
    while (list[at] != index)
        ++at;
    for (; at + 1 < count; ++at)
        list[at] = list[at + 1];
    list[--count] = -1;
}
}
