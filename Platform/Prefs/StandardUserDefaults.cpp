/*
 * Hands out one process-wide store, opened on first use and again after a close, with a mutex
 * guarding the flag, the opening and the closing.
 */
#include "Platform/Prefs/StandardUserDefaults.h"

#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
Mutex s_Mutex;
bool s_Opened = false;

PrefsStore& Store()
{
    static PrefsStore store;
    return store;
}
} // namespace

std::string GetStandardUserDefaultsPath()
{
    const std::string home = GetApplicationHomeFolder();
    return home.empty() ? std::string() : home + "/Library/Preferences/UserDefaults.sqlite";
}

PrefsStore& GetStandardUserDefaults()
{
    ScopedMutexLock lock(s_Mutex);
    if (!s_Opened)
    {
        // Set before the path is known, so a missing home is reported once rather than at every
        // call.
        s_Opened = true;
        const std::string path = GetStandardUserDefaultsPath();
        if (path.empty())
            ErrorString("Preferences are kept in memory only: set QUORL_HOME, XDG_DATA_HOME or HOME to keep them");
        else
            Store().Open(path);
    }
    // The lock covers the opening, not the caller's later use.
    return Store();
}

void CloseStandardUserDefaults()
{
    ScopedMutexLock lock(s_Mutex);
    Store().Close();
    s_Opened = false;
}
