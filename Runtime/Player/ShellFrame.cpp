/*
 * Drives one player frame for the shell and ends the application once a quit is requested, either
 * by the input service or by the frame limit kept here.
 */
#include "Runtime/Player/PlayerFrameServices.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerPauseState.h"
#include "Runtime/Player/ShellCallbacks.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "Runtime/Player/TouchInput.h"

namespace
{
// Zero or less means no limit.
int s_FrameLimit = 0;
int s_FramesRun = 0;
}

void ShellBeginFrame()
{
    // A paused player builds no snapshot and counts no frame.
    if (GetPlayerPauseState() != kPlayerRunning)
        return;
    ShellUpdateMotionSensors();
    ProcessTouchFrame();
}

void ShellRunFrame()
{
    ShellPlayerLoop(false);
}

void ShellSetFrameLimit(int frameCount)
{
    s_FrameLimit = frameCount;
    s_FramesRun = 0;
}

void ShellPlayerLoop(bool skipRendering)
{
    PlayerLoop(!skipRendering);
    PlayerInputService& input = GetPlayerInputService();
    // With a limit of 3, the third loop still runs in full and then requests the quit.
    if (s_FrameLimit > 0 && ++s_FramesRun >= s_FrameLimit)
        input.SetQuitRequested(true);
    if (!input.IsQuitRequested())
        return;
    // The engine is shut down first, because the quit call may end the process.
    ShellShutdown();
    ShellQuitApplication();
}
