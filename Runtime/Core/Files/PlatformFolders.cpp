#include "Runtime/Core/Files/PlatformFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/PathUtilities.h"

namespace
{
std::string gBundlePath;
std::string gBundleIdentifier = "com.quorl.player";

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
    gBundlePath = path;
}

const std::string& GetApplicationBundlePath()
{
    return gBundlePath;
}

void SetApplicationBundleIdentifier(const std::string& identifier)
{
    gBundleIdentifier = identifier;
}

const std::string& GetApplicationBundleIdentifier()
{
    return gBundleIdentifier;
}

std::string GetUserHomeFolder()
{
    std::string home = EnvironmentValue("HOME");
    if (!home.empty())
        return home;
    if (const passwd* user = getpwuid(getuid()))
    {
        if (user->pw_dir != nullptr)
            return user->pw_dir;
    }
    return std::string();
}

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
    return JoinPath(JoinPath(dataHome, "quorl"), gBundleIdentifier);
}

std::string GetPersistentDataPath()
{
    const std::string home = GetApplicationHomeFolder();
    return home.empty() ? std::string() : ExistingOrCreatedFolder(JoinPath(home, "Documents"));
}

std::string GetTemporaryCachePath()
{
    const std::string home = GetApplicationHomeFolder();
    return home.empty() ? std::string() : ExistingOrCreatedFolder(JoinPath(home, "Caches"));
}

const char* GetSharedCacheFolderName()
{
    return "Shared";
}
