#pragma once
#include <string>

// Writes the game's bundle into bundleFolder: the information dictionary at its top and the
// "Data" folder with the managers, the two scenes, the resources the scripts load and the
// player's built-in resources (from the demo bundle beside this program). The same
// call writes the same bytes. The process must have its script images started (StartContentScripting).
bool WriteGameBundle(const std::string& bundleFolder, std::string& error);

// Registers the engine's classes and starts the game's script images, so scene descriptions
// name the game's script fields; once per process.
void StartContentScripting();
