#pragma once
#include <string>
#include <string_view>

// A tiny settings store of strings and yes/no flags, kept in the player preferences (so under
// the application home) and written to disk with them.
std::string GetStringSetting(std::string_view key);
// True for a stored "yes", false for "no", the default for anything else (absent included).
bool GetBoolSetting(std::string_view key, bool defaultValue);
void SetStringSetting(std::string_view key, std::string_view value);
void SetBoolSetting(std::string_view key, bool flag);
