/*
 * Ends the run with a failure code when the engine reports an unreadable scene file.
 */
#include "Tools/Player/UnreadableSceneStop.h"

#include "Platform/App/ProcessExit.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"

namespace
{
void Stop(const char* /*error*/)
{
    PrintConsoleError("Stopping: a scene of the bundle cannot be read (the error above names its file); the player exits 1.\n");
    // Quitting is only requested here, so the exit code is stored for the process's later end.
    SetFailureExitCode(1);
    GetPlayerInputService().SetQuitRequested(true);
}
}

void StopOnUnreadableScene() { GlobalCallbacks::Get().sceneFileUnreadable.Register(&Stop); }
