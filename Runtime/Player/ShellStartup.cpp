/*
 * Takes the player through its start stages and its shutdown. The stages build on each other:
 * runtime, then engine without graphics, then graphics, then the first scene. A stage that reports
 * failure prints a message and exits the process with status 1, so a stage that returns has passed
 * its checks.
 */
#include <cstdlib>
#include <string>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Player/DeferredScriptCallbacks.h"
#include "Runtime/Player/PendingRequest.h"
#include "Runtime/Player/PlayerGfxDeviceFacts.h"
#include "Runtime/Player/PlayerShutdown.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/RuntimeStartup.h"
#include "Runtime/Player/SerializedContentLoader.h"
#include "Runtime/Player/ShellCallbacks.h"
#include "Runtime/Player/ShellEntryPoints.h"

namespace
{
// Never returns, so callers need no error path after it.
[[noreturn]] void ExitFailedStartupStage(const char* text)
{
    PrintConsole("   %s\n", text);
    std::exit(1);
}
}

void ShellInitRuntime(int argc, const char* const* argv)
{
    InitializeRuntime();
    // The command line is stored before the threading switches are parsed.
    InitCommandLine(argc, argv);
    InstallPlayerGfxDeviceFacts();
    ParseGfxThreadingSwitches();
    SetPendingRequestCompletion(&CompletePendingRequest);
}

void ShellInitEngineNoGraphics(const char* bundlePath)
{
    const std::string dataPath = JoinPath(bundlePath, "Data");
    const std::string managedPath = JoinPath(dataPath, "Managed");
    const char* const scriptingArguments[] = {""};
    // The runtime itself starts without its folder; a bundle whose "Managed" folder is missing is
    // broken all the same.
    if (!IsDirectoryCreated(managedPath) || !InitializeScriptingRuntime(managedPath.c_str(), managedPath.c_str(), 1, scriptingArguments))
        ExitFailedStartupStage("VAXO intialization failed");
    // The content loader is installed before the engine's own initialization and stays until
    // ShellShutdown removes it.
    InstallSerializedContentLoader();
    if (!PlayerInitEngineNoGraphics(dataPath, bundlePath))
        ExitFailedStartupStage("engine intialization failed");
}

void ShellInitEngineGraphics()
{
    if (!CreateMainGfxDevice())
        ExitFailedStartupStage("gfx device intialization failed");
    // The shell hears of the device as soon as it exists, before the player's graphics
    // initialization has run.
    ShellNotifyGfxInited();
    if (!PlayerInitEngineGraphics())
        ExitFailedStartupStage("gfx intialization failed");
}

void ShellStartFirstScene()
{
    StartFirstScene();
    GetMainGfxDevice().AfterStartup();
}

// Undoes the start roughly in reverse: the player goes first, while the loader and runtime still
// exist, and the device facts installed in ShellInitRuntime go last.
void ShellShutdown()
{
    ShutdownPlayer();
    RemoveSerializedContentLoader();
    // Clears the completion function set in ShellInitRuntime before the pending request is
    // dropped.
    SetPendingRequestCompletion(nullptr);
    ForgetPendingRequest();
    ShutdownRuntime();
    RemovePlayerGfxDeviceFacts();
}
