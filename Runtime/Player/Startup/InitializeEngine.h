#pragma once
// Brings up the engine core before any file is loaded and before graphics exist: the class
// registry, asynchronous reads and the modules. Always true.
bool InitializeEngine();
// Makes sure the modules have started once per process (also run by engine cleanup).
void StartModulesOnce();

