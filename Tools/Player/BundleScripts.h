#pragma once
#include <string>
#include <vector>

// The script images a player and its data builder compile in, besides the engine's and the
// game's: the demo bundle's ("DemoScripts.dll") for quorl-player and quorl-databuilder, a
// project's own for the pair that a project's Scripts/ folder builds (docs/first-script.md). Each
// program links exactly one definition of these.

// Lists the images' registrations (AddScriptImageRegistration), the engine's and the game's first.
void AddBundleScriptImageRegistrations();

// The file names of the images beyond the engine's and the game's, as a bundle's MonoManager
// names them, for the data builder to describe their script components by field.
std::vector<std::string> BundleScriptImageNames();
