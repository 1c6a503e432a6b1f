#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Objects/ScriptingTypes.h"

// The managed notifications a script playable may define, in table order.
enum PlayableCallback
{
    kPlayableCallbackPrepareFrame,
    kPlayableCallbackProcessFrame,
    kPlayableCallbackOnSetTime,
    kPlayableCallbackOnSetPlayState,
    kPlayableCallbackOnDestroy,
    kPlayableCallbackCount
};

// The callback index of a playable whose class has none of the notifications.
constexpr int16_t kPlayableHasNoCallbacks = -1;

// The notification methods of each script playable class, looked up by name once per class.
// Indices are 1-based; a class with none of them maps to kPlayableHasNoCallbacks. Main thread only.
class PlayableCallbackTable
{
public:
    struct Entry
    {
        ScriptMethodRef methods[kPlayableCallbackCount];
    };

    int16_t Lookup(ManagedClassPtr klass);
    const Entry& GetEntry(int16_t index) const { return m_Entries[index - 1]; }
    void Clear();

private:
    std::map<ManagedClassPtr, int16_t> m_Indices;
    std::vector<Entry> m_Entries;
};
