/*
 * Stores flags as the words "yes" and "no" in the player preferences. The bool functions work
 * through the string ones, so a flag can also be read as text.
 */
#include "Runtime/Objects/Settings/YesNoSettings.h"

#include "Runtime/Objects/Settings/PlayerPrefs.h"

namespace
{
constexpr std::string_view kYes = "yes";
constexpr std::string_view kNo = "no";
}

std::string GetStringSetting(std::string_view key)
{
    return PlayerPrefs::GetString(key).c_str();
}

bool GetBoolSetting(std::string_view key, bool defaultValue)
{
    const std::string value = GetStringSetting(key);
    // The match is exact: "Yes" or "1" gives defaultValue.
    if (value == kYes)
        return true;
    if (value == kNo)
        return false;
    return defaultValue;
}

void SetStringSetting(std::string_view key, std::string_view value)
{
    PlayerPrefs::SetString(key, value);
}

void SetBoolSetting(std::string_view key, bool flag)
{
    SetStringSetting(key, flag ? kYes : kNo);
}
