#pragma once

// Scripting start-up at application launch, before the engine starts: every internal call is
// registered, then the runtime starts on the bundle's "Data/Managed" folder (given as both
// folders) and the listed script images are registered. Always answers true.
bool InitializeScriptingRuntime(const char* configFolder, const char* dataFolder, int argumentCount, const char* const* arguments);
// At player shutdown: the log's script stack traces are removed, then the runtime stops.
void ShutdownScriptingRuntime();
