#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/MonoBehaviour.h"

// A settings component kept in a prefab among the game's resources: named switches, a label with
// a number, and a stamp text that can be set to the time in the game's home time zone.
namespace Game
{
// A named switch of the settings (a serializable class).
struct InfoEntry : VObject
{
    VString* name;
    bool enabled;
};

// The members a save stream and the settings' entries store for an entry, in their stored order:
// the registration declares them from this list and the stored-field test reads it, so their order,
// part of the stored format, stands in this one place.
#define INFO_ENTRY_STORED_FIELDS(run) run(::Game::InfoEntry, name, enabled)

struct InfoSettings : QuorlEngine::MonoBehaviour
{
    VList<InfoEntry*>* entries;
    int32_t number;
    VString* label;
    VString* stampText;
    VString* labelText;

    static inline InfoSettings* cached = nullptr;
    static inline VPredicate<InfoEntry*>* blankTest = nullptr;

    void Init();
    // The settings of the resource prefab, loaded on first use and again once destroyed.
    static InfoSettings* Instance();
    // Takes the blank entries out; how many went.
    int32_t RemoveBlankEntries();
    // The enabled entries' names, each followed by the separator but the last; null without entries.
    VString* EnabledNames();
    VString* BuildLabelText();
    VString* GetLabelText();
    VString* GetStampText();
    // The time now in the home zone, or the prefixed universal time when the zone is unknown.
    VString* UpdateStampText();
    // The same for a zone and an instant of universal time.
    VString* UpdateStampTextAt(VString* zoneId, VDateTime utc);
    static bool IsBlank(InfoEntry* entry);
};

// The fields the game's bundle stores for this script, in their stored order: the registration
// declares them from this list and the stored-field test reads it, so their order, part of the
// stored format, stands in this one place.
#define INFO_SETTINGS_STORED_FIELDS(run) run(::Game::InfoSettings, entries, number, label, stampText, labelText)

void RegisterInfoSettingsClasses(const char* image);
}
