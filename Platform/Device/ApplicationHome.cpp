#include "Platform/Device/ApplicationHome.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <cstdlib>

namespace
{
Mutex s_BundleIdentifierMutex;
std::string s_BundleIdentifier = "com.quorl.player";

std::string EnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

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
} // namespace

std::string GetApplicationHomeFolder()
{
    const std::string quorlHome = EnvironmentFolder("QUORL_HOME");
    if (!quorlHome.empty())
        return quorlHome;

    std::string dataHome = EnvironmentFolder("XDG_DATA_HOME");
    if (dataHome.empty())
    {
        const std::string userHome = EnvironmentFolder("HOME");
        if (userHome.empty())
            return std::string();
        dataHome = userHome + "/.local/share";
    }
    return dataHome + "/quorl/" + GetApplicationBundleIdentifier();
}

bool SetApplicationBundleIdentifier(const std::string& identifier)
{
    if (!IsSafeBundleIdentifier(identifier))
    {
        ErrorString("Refusing bundle identifier '" + identifier + "': it may hold only letters, digits, '.', '-' and '_'");
        return false;
    }
    ScopedMutexLock lock(s_BundleIdentifierMutex);
    s_BundleIdentifier = identifier;
    return true;
}

std::string GetApplicationBundleIdentifier()
{
    ScopedMutexLock lock(s_BundleIdentifierMutex);
    return s_BundleIdentifier;
}
