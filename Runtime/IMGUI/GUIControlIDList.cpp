/*
 * Chooses where the keyboard control goes next: first within the list that holds it, then by
 * walking the lists in a ring.
 */
#include "Runtime/IMGUI/GUIControlIDList.h"

int32_t GetNextKeyboardControl(const std::vector<const GUIControlIDList*>& lists, bool forward)
{
    const int32_t count = static_cast<int32_t>(lists.size());
    int32_t holder = -1;
    for (int32_t i = 0; i < count && holder < 0; ++i)
        if (lists[i]->hasKeyboardControl)
            holder = i;
    if (holder >= 0)
    {
        const int32_t neighbour = forward ? lists[holder]->afterKeyboardID : lists[holder]->beforeKeyboardID;
        if (neighbour != -1)
            return neighbour;
    }
    // The next script's first focusable control, or the previous script's last, round the lists.
    const int32_t step = forward ? 1 : -1;
    int32_t index = holder >= 0 ? holder + step : (forward ? 0 : count - 1);
    // The walk reaches the holder's own list last, so a lone script wraps round to its own first
    // or last control.
    for (int32_t visited = 0; visited < count; ++visited, index += step)
    {
        // The double modulo also handles negative indexes: with 3 lists, -1 gives (-1 + 3) % 3 =
        // 2.
        const GUIControlIDList& list = *lists[((index % count) + count) % count];
        const int32_t candidate = forward ? list.firstFocusableID : list.lastFocusableID;
        if (candidate != -1)
            return candidate;
    }
    return 0;
}
