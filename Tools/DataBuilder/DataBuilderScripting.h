#pragma once
#include <string>
#include <vector>

// Starts the managed runtime in the builder's process with the script images registered before
// (AddScriptImageRegistration), and a MonoManager that loads the named assemblies, so script
// components are described by their fields' names like native objects. The classes must be
// registered first; false when the MonoManager class is not.
bool StartDataBuilderScripting(const std::vector<std::string>& assemblies);
