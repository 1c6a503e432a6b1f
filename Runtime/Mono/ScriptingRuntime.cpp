/*
 * Starts the runtime only when the managed folder is an existing directory, and otherwise logs an
 * error and answers false.
 */
#include "Runtime/Mono/ScriptingRuntime.h"

#include <filesystem>
#include <string>

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Core/Logging/LogAssert.h"

bool InitializeScriptingRuntime(const char* managedFolder, const char* configFolder, int argc, const char* const* argv)
{
    // With an error_code the query answers false instead of throwing, so a path that cannot be
    // examined is reported like a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(managedFolder, error))
    {
        ErrorString(std::string("The managed folder is missing: ") + managedFolder);
        return false;
    }
    VRuntimeOptions options;
    options.dataFolder = managedFolder;
    options.configFolder = configFolder;
    for (int i = 0; i < argc; ++i)
        options.commandLine.emplace_back(argv[i]);
    return Vaxo::StartRuntime(options);
}

void ShutdownScriptingRuntime()
{
    Vaxo::ShutdownRuntime();
}
