/*
 * Holds keyed amounts in a script list that Init replaces wholesale. Add builds an entry and
 * stamps it with the engine's time, while AddEntry takes one already built, with its own time and
 * flag. RemoveKey works in two passes over the same list.
 */
#include "Game/Screens/TimedEntryList.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
// Makes a new list rather than emptying the old one, so code still holding the former list keeps
// its entries after a Clear.
void TimedEntryList::Init() { entries = Vaxo::NewList<TimedEntry>(); }

void TimedEntryList::Add(VString* key, int64_t value, float amount)
{
    Vaxo::CheckNotNull(entries);
    entries->Add(TimedEntry {key, value, amount, QuorlEngine::Time::get_time(), 0});
}

void TimedEntryList::AddEntry(TimedEntry entry)
{
    Vaxo::CheckNotNull(entries);
    entries->Add(entry);
}

// The entries of the key are collected first, then each is taken out where it first stands.
void TimedEntryList::RemoveKey(VString* key)
{
    Vaxo::CheckNotNull(entries);
    // Removing inside the first loop would shift later entries down and skip some. With keys A, B,
    // A two entries are collected, two removals follow and B remains.
    VList<TimedEntry>* matching = Vaxo::NewList<TimedEntry>();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
        if (Vaxo::StringEquals(entries->get_Item(i).key, key))
            matching->Add(entries->get_Item(i));
    for (int32_t i = 0; i < matching->get_Count(); ++i)
        entries->Remove(matching->get_Item(i));
}

void RegisterTimedEntryClasses(const char* image)
{
    Vaxo::ValueType<TimedEntry>(image, "Game", "TimedEntry")
        VAXO_FIELDS(TimedEntry, key, value, amount, time, flag);
    using T = TimedEntryList;
    Vaxo::Class<T>(image, "Game", "TimedEntryList")
        .Field<&T::entries>("entries")
        VAXO_METHODS(T, Init, Add, AddEntry, RemoveKey, Clear);
}
}
