#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Player/Loop/ScreenshotCapture.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
int s_FrameLimit = 0;
int s_FramesRun = 0;

// Counts the frame against the --frames limit and ends the application once it quits.
void EndShellFrame()
{
    PlayerInputService& input = GetPlayerInputService();
    if (s_FrameLimit > 0 && ++s_FramesRun >= s_FrameLimit)
        input.SetQuitRequested(true);
    if (!input.IsQuitRequested())
        return;
    // The shell reads a Metal frame's screenshot from its drawable once the frame has run; the
    // last frame is read here, before the device goes.
    if (ShellGetSelectedRenderingAPI() == kShellRenderingAPIMetal && IsScreenshotPending())
        CaptureScreenshotIfRequested();
    ShellShutdown();
    ShellQuitApplication();
}
}

void ShellBeginFrame()
{
    // A paused player builds no input snapshot.
    if (GetPlayerPauseState() != kPlayerRunning)
        return;
    ShellUpdateMotionSensors();
    ProcessTouchFrame();
}

void ShellRunFrame()
{
    // A deep pause (an ad's page up) stops the game, not the frames: they are still drawn,
    // counted and quit on, so a limited run always ends.
    if (GetPlayerPauseState() != kPlayerDeepPaused)
        return ShellPlayerLoop(IsNoGraphics());
    PlayerPausedFrame();
    EndShellFrame();
}

void ShellSetFrameLimit(int frameCount)
{
    s_FrameLimit = frameCount;
    s_FramesRun = 0;
}

void ShellPlayerLoop(bool skipRendering)
{
    PlayerLoop(!skipRendering);
    EndShellFrame();
}
