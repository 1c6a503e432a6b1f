#pragma once
#include <cstdint>

#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Debug's and QuorlEngine.DebugLogHandler's internal calls: script
// messages enter the engine log here.
namespace DebugBindings
{
// Where every script message says it was logged from.
extern const char* const kScriptLogSourceFile;
constexpr int kScriptLogSourceLine = 42;

// The log mode bits of a script log type; unknown types log as asserts.
int LogModeForScriptLogType(int32_t logType);
// Posts the message (null as empty) with the context's instance ID when logged on the main
// thread from a live object, else without a context.
void InternalLog(int32_t logType, ManagedStringArg message, ManagedObjectPtr context);
// A debugger break: nothing in the player.
void Break();
bool GetIsDebugBuild();
}
