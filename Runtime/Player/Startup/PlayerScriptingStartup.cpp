/*
 * Starts the scripting runtime on the bundle's managed folder, which serves as both of its path
 * arguments, and connects script components to it.
 */
#include "Runtime/Player/Startup/PlayerScriptingStartup.h"

#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Mono/MonoScriptComponentAccess.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"

std::string GetManagedFolder(const std::string& bundlePath)
{
    return JoinPath(JoinPath(bundlePath, "Data"), "Managed");
}

bool StartPlayerScripting(const std::string& bundlePath)
{
    const std::string managed = GetManagedFolder(bundlePath);
    const char* arguments[] = { "" };
    if (InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 1, arguments))
    {
        // Installed only once the runtime is up, so a failed start leaves the component access
        // unchanged.
        SetScriptComponentAccess(&GetMonoScriptComponentAccess());
        return true;
    }
    PrintConsole("   %s\n", "VAXO intialization failed");
    return false;
}
