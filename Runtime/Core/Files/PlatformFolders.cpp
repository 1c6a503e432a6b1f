/*
 * Works out where the player's own files live on Linux, from environment variables, the user
 * database and the running executable. The bundle path and identifier are globals shared under one
 * mutex. The persistent and cache paths both hang off GetApplicationHomeFolder, so changing the
 * identifier moves them unless QUORL_HOME is set. An empty string means the folder could not be
 * determined or created.
 */
#include "Runtime/Core/Files/PlatformFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
Mutex gFoldersMutex;
std::string gBundlePath;
std::string gBundleIdentifier = "com.quorl.player";

std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

// The identifier becomes a folder name in GetApplicationHomeFolder. Refusing slashes and a leading
// dot keeps it one component that is neither "." nor "..".
bool IsSafeBundleIdentifier(const std::string& identifier)
{
    if (identifier.empty() || identifier[0] == '.')
        return false;
    for (char c : identifier)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string ExistingOrCreatedFolder(const std::string& path)
{
    return CreateDirectoryRecursive(path) ? path : std::string();
}
}

void SetApplicationBundlePath(const std::string& path)
{
    ScopedMutexLock lock(gFoldersMutex);
    gBundlePath = path;
}

std::string GetApplicationBundlePath()
{
    ScopedMutexLock lock(gFoldersMutex);
    // Looked up on first use and then kept. If the lookup fails the path stays empty and the next
    // call tries again.
    if (gBundlePath.empty())
        gBundlePath = ExecutableFolder();
    return gBundlePath;
}

bool SetApplicationBundleIdentifier(const std::string& identifier)
{
    if (!IsSafeBundleIdentifier(identifier))
    {
        ErrorString("Refusing bundle identifier '" + identifier + "': it may hold only letters, digits, '.', '-' and '_'");
        return false;
    }
    ScopedMutexLock lock(gFoldersMutex);
    gBundleIdentifier = identifier;
    return true;
}

std::string GetApplicationBundleIdentifier()
{
    ScopedMutexLock lock(gFoldersMutex);
    return gBundleIdentifier;
}

std::string GetUserHomeFolder()
{
    std::string home = EnvironmentValue("HOME");
    if (!home.empty())
        return home;
    // The user database is asked only when HOME is unset or empty.
    if (const passwd* user = getpwuid(getuid()))
    {
        if (user->pw_dir != nullptr)
            return user->pw_dir;
    }
    return std::string();
}

// QUORL_HOME is used exactly as given, without the identifier. Otherwise, with HOME as "/home/u"
// and no XDG_DATA_HOME, the result is "/home/u/.local/share/quorl/" followed by the identifier.
std::string GetApplicationHomeFolder()
{
    std::string home = EnvironmentValue("QUORL_HOME");
    if (!home.empty())
        return home;
    std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
    if (dataHome.empty())
    {
        const std::string userHome = GetUserHomeFolder();
        if (userHome.empty())
            return std::string();
        dataHome = JoinPath(userHome, ".local/share");
    }
    return JoinPath(JoinPath(dataHome, "quorl"), GetApplicationBundleIdentifier());
}

// Creates the folder as a side effect, as GetTemporaryCachePath does.
std::string GetPersistentDataPath()
{
    const std::string home = GetApplicationHomeFolder();
    return home.empty() ? std::string() : ExistingOrCreatedFolder(JoinPath(home, "Documents"));
}

std::string GetTemporaryCachePath()
{
    const std::string home = GetApplicationHomeFolder();
    return home.empty() ? std::string() : ExistingOrCreatedFolder(JoinPath(home, "Library/Caches"));
}

const char* GetSharedCacheFolderName()
{
    return "Shared";
}
