#pragma once

// Start and stop of the scripting runtime for the player. The managed folder ("Data/Managed" of
// the bundle) must exist; the script assemblies are compiled into the program and registered by
// the runtime itself.
bool InitializeScriptingRuntime(const char* managedFolder, const char* configFolder, int argc, const char* const* argv);
void ShutdownScriptingRuntime();
