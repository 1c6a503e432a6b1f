#pragma once
#include <string>

// The application's folders on Linux. The bundle is a folder holding "Data" (beside the executable
// unless set, e.g. by --bundle); the persistent data and caches live under the application home:
// $QUORL_HOME when set, else $XDG_DATA_HOME/quorl/<bundle id> ($XDG_DATA_HOME defaults to
// ~/.local/share), laid out as on the phone: Documents, Library, Library/Caches.
// All of these may be asked from any thread.
void SetApplicationBundlePath(const std::string& path);
std::string GetApplicationBundlePath();
// The bundle identifier becomes part of a path, so only letters, digits, '.', '-' and '_' are
// accepted and it may not start with '.'; anything else is refused with an error and the previous
// identifier stays.
bool SetApplicationBundleIdentifier(const std::string& identifier);
std::string GetApplicationBundleIdentifier();
std::string GetApplicationHomeFolder();
// The HOME variable, else the user's home directory from the password database, else "".
std::string GetUserHomeFolder();

// The documents and caches folders, created when missing; "" when they cannot be made.
std::string GetPersistentDataPath();
std::string GetTemporaryCachePath();
// The folder name the bundle cache keeps shared entries under.
const char* GetSharedCacheFolderName();
