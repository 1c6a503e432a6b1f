#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// The game's saved settings: every setting and achievement state goes through these, under the
// fixed keys of Game/Content/GameTexts.h. A missing number reads 0 and a missing text the store's
// empty text; flags are stored as the integers 1 and 0.
struct GameSettings : VObject
{
    static void SetInt(VString* key, int32_t value);
    static int32_t GetInt(VString* key);
    static void SetFloat(VString* key, float value);
    static float GetFloat(VString* key);
    static void SetString(VString* key, VString* value);
    static VString* GetString(VString* key);
    static void SetBool(VString* key, bool value);
    // True when the stored integer is above 0.
    static bool GetBool(VString* key);
    // True when the stored integer is 0 or more; a missing key reads -1, so false.
    static bool IsNonNegative(VString* key);
};

// Flags stored as integers and read back clamped to 0..1: 5 reads true, -3 false.
struct PrefsBool : VObject
{
    static void SetBool(VString* key, bool value);
    static bool GetBool(VString* key);
    static bool ToBool(int32_t stored);
};

void RegisterGameSettingsClasses(const char* image);
}
