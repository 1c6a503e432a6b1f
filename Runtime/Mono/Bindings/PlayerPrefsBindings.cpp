#include "Runtime/Mono/Bindings/PlayerPrefsBindings.h"

#include <cstring>
#include <string>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"

namespace
{
// The text up to its first zero byte, as the store's keys and texts are C strings.
std::string TextOf(ManagedStringArg text)
{
    std::string utf8 = text.ToUtf8();
    utf8.resize(std::strlen(utf8.c_str()));
    return utf8;
}
}

namespace PlayerPrefsBindings
{
bool TrySetInt(ManagedStringArg key, int32_t value) { return PlayerPrefs::SetInt(TextOf(key), value); }
bool TrySetFloat(ManagedStringArg key, float value) { return PlayerPrefs::SetFloat(TextOf(key), value); }
bool TrySetString(ManagedStringArg key, ManagedStringArg value) { return PlayerPrefs::SetString(TextOf(key), TextOf(value)); }
int32_t GetInt(ManagedStringArg key, int32_t defaultValue) { return PlayerPrefs::GetInt(TextOf(key), defaultValue); }
float GetFloat(ManagedStringArg key, float defaultValue) { return PlayerPrefs::GetFloat(TextOf(key), defaultValue); }

ManagedStringPtr GetString(ManagedStringArg key, ManagedStringArg defaultValue)
{
    const EngineString text = PlayerPrefs::GetString(TextOf(key), TextOf(defaultValue));
    return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size()));
}

bool HasKey(ManagedStringArg key) { return PlayerPrefs::HasKey(TextOf(key)); }

// A failed write is logged by the store and tried again at its next commit.
void Save() { PlayerPrefs::Sync(); }
}
