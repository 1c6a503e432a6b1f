#pragma once
#include <string>

// The player's start-up stages after the runtime: the engine without graphics (data folder, file
// systems, global managers), its graphics part (after the device exists), then the first scene.
// A failing stage prints why and answers false.
bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string& bundlePath);
bool PlayerInitEngineGraphics();
// Once per process; later calls answer true at once.
bool InitializeEngineGraphics();
bool IsEngineGraphicsInitialized();
// Shutdown: the graphics part of the engine is gone; a later start initialises it again.
void CleanupEngineGraphics();

// Empty on success, else why the first scene's file could not be read: the player cannot run it.
std::string StartFirstScene();
std::string LoadStartupScene(bool asynchronous);
// Engine housekeeping after a scene finished loading.
void CompleteSceneLoad();

// The engine version with its build hash, as the start-up line prints it.
const char* GetEngineVersion();
