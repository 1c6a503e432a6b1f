#pragma once
#include <cstdint>

#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.PlayerPrefs's internal calls, over the engine's PlayerPrefs. A null
// key is the empty key, and keys and stored texts end at their first zero byte. Nothing raises or
// logs: the setters answer true and the getters fall back to their defaults.
namespace PlayerPrefsBindings
{
bool TrySetInt(ManagedStringArg key, int32_t value);
bool TrySetFloat(ManagedStringArg key, float value);
bool TrySetString(ManagedStringArg key, ManagedStringArg value);
int32_t GetInt(ManagedStringArg key, int32_t defaultValue);
float GetFloat(ManagedStringArg key, float defaultValue);
// A null default is the empty string: the answer is never null.
ManagedStringPtr GetString(ManagedStringArg key, ManagedStringArg defaultValue);
bool HasKey(ManagedStringArg key);
void Save();
}
