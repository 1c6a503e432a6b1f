#pragma once
#include <string>

// The application's folders on Linux. The bundle is a folder holding "Data"; the persistent data
// and caches live under the application home: $QUORL_HOME when set, else
// $XDG_DATA_HOME/quorl/<bundle id> ($XDG_DATA_HOME defaults to ~/.local/share).
void SetApplicationBundlePath(const std::string& path);
const std::string& GetApplicationBundlePath();
void SetApplicationBundleIdentifier(const std::string& identifier);
const std::string& GetApplicationBundleIdentifier();
std::string GetApplicationHomeFolder();
// The HOME variable, else the user's home directory from the password database, else "".
std::string GetUserHomeFolder();

// The documents and caches folders, created when missing; "" when they cannot be made.
std::string GetPersistentDataPath();
std::string GetTemporaryCachePath();
// The folder name the bundle cache keeps shared entries under.
const char* GetSharedCacheFolderName();
