#pragma once
#include <string>

// The folder that holds one application's persistent data, caches and preferences:
// $QUORL_HOME when set, else $XDG_DATA_HOME/quorl/<bundle id>, with XDG_DATA_HOME defaulting to
// $HOME/.local/share. Empty when none of those variables gives a folder.
std::string GetApplicationHomeFolder();

// The bundle identifier that names the application's home. It reaches a file path, so only
// letters, digits, '.', '-' and '_' are accepted, and it may not start with '.'; anything else is
// refused with an error and the previous identifier stays.
bool SetApplicationBundleIdentifier(const std::string& identifier);
std::string GetApplicationBundleIdentifier();
