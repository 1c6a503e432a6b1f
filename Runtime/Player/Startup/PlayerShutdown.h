#pragma once

// A quit: tells the scripts (OnApplicationQuit) and the managers, and raises the quit request.
// Does nothing but answer true before the player settings are loaded.
bool ProcessQuitRequest();
// Takes the player down after the last frame: quit, engine cleanup, scripting runtime, persistent
// manager. Called only by the shell's shutdown.
bool ShutdownPlayer();
void CleanupEngine();
// Destroys every object: scene objects first, then the managers, then the rest.
void DestroyAllObjects();
