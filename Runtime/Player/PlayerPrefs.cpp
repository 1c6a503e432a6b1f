/*
 * Stores script preferences as typed values in the standard user defaults. Keys pass through
 * MakeKey on both writing and reading, so both sides agree on the stored name. The setters return
 * true without a check; only Sync reports a result, that of the commit.
 */
#include "Runtime/Player/PlayerPrefs.h"

#include "Platform/Prefs/StandardUserDefaults.h"

#include <algorithm>

// Distinct keys can meet after the replacement: "user@1" and "user_1" name the same entry.
std::string PlayerPrefs::MakeKey(std::string_view key)
{
    std::string result(key);
    std::replace(result.begin(), result.end(), '@', '_');
    return result;
}

bool PlayerPrefs::SetInt(std::string_view key, int32_t value)
{
    GetStandardUserDefaults().Set(MakeKey(key), PrefsValue::Integer(value));
    return true;
}

bool PlayerPrefs::SetFloat(std::string_view key, float value)
{
    GetStandardUserDefaults().Set(MakeKey(key), PrefsValue::Real(value));
    return true;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    GetStandardUserDefaults().Set(MakeKey(key), PrefsValue::String(std::string(value)));
    return true;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue)
{
    const std::optional<PrefsValue> value = GetStandardUserDefaults().Get(MakeKey(key));
    // Wider integers written by other code keep their low 32 bits.
    return value && value->type == kPrefsInteger ? static_cast<int32_t>(value->integer) : defaultValue;
}

// Types are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) finds an integer and returns
// 1.5.
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    const std::optional<PrefsValue> value = GetStandardUserDefaults().Get(MakeKey(key));
    return value && value->type == kPrefsReal ? static_cast<float>(value->real) : defaultValue;
}

EngineString PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const std::optional<PrefsValue> value = GetStandardUserDefaults().Get(MakeKey(key));
    return EngineString(value && value->type == kPrefsString ? std::string_view(value->bytes) : defaultValue);
}

// True for a value of any type, so a getter of another type may still return its default.
bool PlayerPrefs::HasKey(std::string_view key) { return GetStandardUserDefaults().HasKey(MakeKey(key)); }

bool PlayerPrefs::Sync() { return GetStandardUserDefaults().Commit(); }
