/*
 * Wraps the preferences store in static accessors and keeps no copy, so each read goes to the
 * store. GameSettings and PrefsBool write flags in the same form and can read each other's. The
 * setters do not commit; that is left to a later PlayerPrefs::Save, such as the one made before
 * each analytics event.
 */
#include "Game/Services/GameSettings.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/PlayerPrefs.h"

namespace Game
{
namespace
{
using QuorlEngine::PlayerPrefs;

// Shared by both SetBool methods, which keeps their stored form the same.
int32_t StoredFlagValue(bool value) { return value ? 1 : 0; }
}

void GameSettings::SetInt(VString* key, int32_t value) { PlayerPrefs::SetInt(key, value); }
int32_t GameSettings::GetInt(VString* key) { return PlayerPrefs::GetInt(key); }
void GameSettings::SetFloat(VString* key, float value) { PlayerPrefs::SetFloat(key, value); }
float GameSettings::GetFloat(VString* key) { return PlayerPrefs::GetFloat(key); }
void GameSettings::SetString(VString* key, VString* value) { PlayerPrefs::SetString(key, value); }
VString* GameSettings::GetString(VString* key) { return PlayerPrefs::GetString(key); }
void GameSettings::SetBool(VString* key, bool value) { PlayerPrefs::SetInt(key, StoredFlagValue(value)); }
bool GameSettings::GetBool(VString* key) { return PlayerPrefs::GetInt(key) > 0; }
// The default of -1 separates a missing key from a stored 0: GetBool is false for both, while this
// is true for the stored 0 only.
bool GameSettings::IsNonNegative(VString* key) { return PlayerPrefs::GetInt(key, -1) >= 0; }

void PrefsBool::SetBool(VString* key, bool value) { PlayerPrefs::SetInt(key, StoredFlagValue(value)); }
bool PrefsBool::GetBool(VString* key) { return ToBool(PlayerPrefs::GetInt(key)); }
// For whole numbers the clamp gives the same answer as GetBool's test for above 0: 5 becomes 1 and
// -3 becomes 0.
bool PrefsBool::ToBool(int32_t stored) { return std::clamp(stored, 0, 1) == 1; }

void RegisterGameSettingsClasses(const char* image)
{
    Vaxo::Class<GameSettings>(image, "Game", "GameSettings")
        VAXO_METHODS(GameSettings, SetInt, GetInt, SetFloat, GetFloat, SetString, GetString, SetBool, GetBool)
        VAXO_METHODS(GameSettings, IsNonNegative);
    Vaxo::Class<PrefsBool>(image, "Game", "PrefsBool")
        VAXO_METHODS(PrefsBool, SetBool, GetBool, ToBool);
}
}
