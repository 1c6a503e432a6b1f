#pragma once
#include "Runtime/Core/Strings/EngineString.h"

#include <cstdint>
#include <string>
#include <string_view>

// The persistent key-value store that scripts and engine code use for small values, kept in the
// application's standard user defaults. Values are typed: a value reads back only as its own
// kind, any other kind gives the default. Writes are seen at once and reach the disk at Sync.
class PlayerPrefs
{
public:
    // Every '@' of a key becomes '_', so "a@b" and "a_b" name one entry.
    static std::string MakeKey(std::string_view key);

    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static EngineString GetString(std::string_view key, std::string_view defaultValue = std::string_view());
    static bool HasKey(std::string_view key);

    // Writes the values set so far to disk; runs on pause, resume, the scripts' Save and shutdown.
    // False (logged) when they could not be written; they are tried again at the next Sync.
    static bool Sync();
    // Writes the values and closes the store once the player has shut down: a player started again
    // in the process opens it anew, in the home of that moment.
    static void Close();
};
