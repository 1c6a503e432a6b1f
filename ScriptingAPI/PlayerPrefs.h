#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
// The preference store as scripts see it (a static class). A write the store refuses raises
// PlayerPrefsSetFailedException; reads of a missing key or of a value of another kind answer the
// default.
struct PlayerPrefs : VObject
{
    static void SetInt(VString* key, int32_t value);
    static void SetFloat(VString* key, float value);
    static void SetString(VString* key, VString* value);
    static int32_t GetInt(VString* key, int32_t defaultValue);
    static int32_t GetInt(VString* key);
    static float GetFloat(VString* key, float defaultValue);
    static float GetFloat(VString* key);
    static VString* GetString(VString* key, VString* defaultValue);
    // Never null: a missing key answers the empty string.
    static VString* GetString(VString* key);
    static bool HasKey(VString* key);
    static void Save();
};

void RegisterPlayerPrefsClasses(const char* image);
}
