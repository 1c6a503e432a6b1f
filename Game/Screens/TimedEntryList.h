#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoList.h"

// A list of keyed amounts, each stamped with the engine's time when it was added. The list is made
// by Init (or Clear); before that every other operation raises the null-reference failure.
namespace Game
{
struct TimedEntry
{
    VString* key;
    // Kept as it was given.
    int64_t value;
    float amount;
    float time;
    int32_t flag;
};

struct TimedEntryList : VObject
{
    VList<TimedEntry>* entries;

    void Init();
    void Add(VString* key, int64_t value, float amount);
    void AddEntry(TimedEntry entry);
    // Every entry of the key goes, duplicates too.
    void RemoveKey(VString* key);
    void Clear() { Init(); }
};

void RegisterTimedEntryClasses(const char* image);
}
