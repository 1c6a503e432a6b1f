#pragma once
#include <string>

// The player's first start-up step: scripting on the bundle's "Data/Managed" folder, with an
// argument vector of one empty string. On failure prints "   VAXO intialization failed" and
// answers false; the caller then exits with 1. The script images must be listed before.
bool StartPlayerScripting(const std::string& bundlePath);
std::string GetManagedFolder(const std::string& bundlePath);
