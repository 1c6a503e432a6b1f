/*
 * Maps typed get and set calls onto the standard user defaults. Every key passes through MakeKey
 * first, so reads, writes and HasKey agree on the stored name. The setters change the store and
 * Sync commits it; the getters check the stored type and fall back to the caller's default when
 * the key is missing or holds another kind.
 */
#include "Runtime/Objects/Settings/PlayerPrefs.h"

#include "Platform/Prefs/StandardUserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::string PlayerPrefs::MakeKey(std::string_view key)
{
    std::string result(key);
    std::replace(result.begin(), result.end(), '@', '_');
    return result;
}

bool PlayerPrefs::SetInt(std::string_view key, int32_t value)
{
    GetStandardUserDefaults().Set(MakeKey(key), PrefsValue::Integer(value));
    // Means the value was handed over, not that it reached the disk; Sync reports that.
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

// A stored 4294967301 (2^32 + 5) reads as 5; a stored real is not converted but gives the default.
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue)
{
    const std::optional<PrefsValue> value = GetStandardUserDefaults().Get(MakeKey(key));
    // Wider integers written by other code keep their low 32 bits.
    return value && value->type == kPrefsInteger ? static_cast<int32_t>(value->integer) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    const std::optional<PrefsValue> value = GetStandardUserDefaults().Get(MakeKey(key));
    if (!value || value->type != kPrefsReal)
        return defaultValue;
    // A double beyond the float range (stored by other code) reads as infinity, never as a
    // conversion the language leaves undefined.
    const double real = value->real;
    // NaN fails every ordered comparison, so it needs its own test; without it a NaN would come
    // out as negative infinity.
    if (std::isnan(real) || std::fabs(real) <= std::numeric_limits<float>::max())
        return static_cast<float>(real);
    return real > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

EngineString PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const std::optional<PrefsValue> value = GetStandardUserDefaults().Get(MakeKey(key));
    return EngineString(value && value->type == kPrefsString ? std::string_view(value->bytes) : defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return GetStandardUserDefaults().HasKey(MakeKey(key)); }

bool PlayerPrefs::Sync() { return GetStandardUserDefaults().Commit(); }

void PlayerPrefs::Close() { CloseStandardUserDefaults(); }
