/*
 * Keeps one yes-or-no preference in static fields: the first Get reads it, later ones answer from
 * memory, and Set changes memory and preference together.
 */
#include "Game/Flow/Widgets/StoredFlag.h"

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/PlayerPrefs.h"

namespace Game
{
namespace
{
using QuorlEngine::PlayerPrefs;

bool ReadStoredValue()
{
    // A stored 0 is an answer too, so the key's presence is tested before its value.
    if (PlayerPrefs::HasKey(GameText<MenuSeenKey>()))
        return PlayerPrefs::GetInt(GameText<MenuSeenKey>()) != 0;
    const bool firstGamePlayed = PlayerPrefs::GetInt(GameText<FirstGamePlayedKey>()) == 1;
    // Once this is written the key exists, so later runs take the branch above.
    PlayerPrefs::SetInt(GameText<MenuSeenKey>(), firstGamePlayed ? 1 : 0);
    return firstGamePlayed;
}
}

bool StoredFlag::Get()
{
    if (!hasValue)
    {
        value = ReadStoredValue();
        hasValue = true;
    }
    return value;
}

void StoredFlag::Set(bool newValue)
{
    value = newValue;
    hasValue = true;
    PlayerPrefs::SetInt(GameText<MenuSeenKey>(), newValue ? 1 : 0);
}

void RegisterStoredFlagClass(const char* image)
{
    Vaxo::Class<StoredFlag>(image, "Game", "StoredFlag")
        .StaticField<&StoredFlag::hasValue>("hasValue", kVFieldAttrPrivate)
        .StaticField<&StoredFlag::value>("value", kVFieldAttrPrivate)
        VAXO_METHODS(StoredFlag, Get, Set);
}
}
