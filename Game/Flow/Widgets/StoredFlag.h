#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// Whether the main menu has been shown before, read from the preferences at most once a run.
// Saves of older versions kept only the first-game setting: when the flag was never stored, it
// is taken from that setting and stored.
struct StoredFlag : VObject
{
    static inline bool hasValue = false;
    static inline bool value = false;

    static bool Get();
    static void Set(bool newValue);
};

void RegisterStoredFlagClass(const char* image);
}
