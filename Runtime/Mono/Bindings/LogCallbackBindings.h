#pragma once
#include "Runtime/Core/Logging/LogType.h"

// The engine's log messages on their way to the scripts' log events: once a script subscribes,
// a forwarder in the engine's log-message callbacks hands every message to
// QuorlEngine.Application.CallLogCallback, on the thread that logged.
namespace LogCallbackBindings
{
// Body of "QuorlEngine.Application::SetLogCallbackDefined": true adds the forwarder unless it is
// already listed; false removes it.
void SetLogCallbackDefined(bool defined);
// The forwarder: nothing while the scripting manager or the root domain is missing. An exception
// of the managed handlers is logged, never reported as unhandled.
void ForwardLogMessageToScripts(const char* message, const char* stackTrace, LogType type, bool isMainThread);
}
