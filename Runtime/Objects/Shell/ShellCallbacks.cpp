/*
 * Forwards engine calls to the application shell through one shared table of function pointers,
 * s_Callbacks. InstallShellCallbacks fills the table, and the calls test their pointer first, so a
 * shell may leave out what it does not support. A missing function means no action or an empty or
 * false result, except for quitting, which ends the process. The table has no lock, so it belongs
 * in place before other threads make these calls.
 */
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"

#include <cstdlib>

namespace
{
ShellCallbacks s_Callbacks;
}

void InstallShellCallbacks(const ShellCallbacks& callbacks)
{
    // Replaces the whole table: a function left null in the new one is gone even if an earlier
    // install had set it.
    s_Callbacks = callbacks;
}

void ShellNotifyGfxInited()
{
    if (s_Callbacks.gfxInited != nullptr)
        s_Callbacks.gfxInited();
}

void ShellNotifyFramerateChange(int framesPerSecond)
{
    if (s_Callbacks.framerateChanged != nullptr)
        s_Callbacks.framerateChanged(framesPerSecond);
}

void ShellQuitApplication()
{
    // The shell's function may return, so callers cannot count on the process ending here;
    // std::exit does not return.
    if (s_Callbacks.quitApplication != nullptr)
        s_Callbacks.quitApplication();
    else
        std::exit(0);
}

void ShellStartMotionSensors()
{
    if (s_Callbacks.startMotionSensors != nullptr)
        s_Callbacks.startMotionSensors();
}

void ShellUpdateMotionSensors()
{
    if (s_Callbacks.updateMotionSensors != nullptr)
        s_Callbacks.updateMotionSensors();
}

void ShellStartGameControllers()
{
    if (s_Callbacks.startGameControllers != nullptr)
        s_Callbacks.startGameControllers();
}

void ShellUpdateGameControllers()
{
    if (s_Callbacks.updateGameControllers != nullptr)
        s_Callbacks.updateGameControllers();
}

// Declared in ShellSystemInfo.h but defined here, because it needs the callback table.
bool ShellIsGyroAvailable()
{
    return s_Callbacks.isGyroAvailable != nullptr && s_Callbacks.isGyroAvailable();
}

void ShellShowKeyboard()
{
    if (s_Callbacks.showKeyboard != nullptr)
        s_Callbacks.showKeyboard();
}

void ShellHideKeyboard()
{
    if (s_Callbacks.hideKeyboard != nullptr)
        s_Callbacks.hideKeyboard();
}

void ShellOpenKeyboard(const ShellKeyboardRequest& request)
{
    if (s_Callbacks.openKeyboard != nullptr)
        s_Callbacks.openKeyboard(request);
}

ShellKeyboardState ShellReadKeyboard()
{
    ShellKeyboardState state;
    if (s_Callbacks.readKeyboard != nullptr)
        s_Callbacks.readKeyboard(state);
    return state;
}

void ShellSetKeyboardText(const std::string& text)
{
    if (s_Callbacks.setKeyboardText != nullptr)
        s_Callbacks.setKeyboardText(text);
}

void HideKeyboardForSceneLoad()
{
    ShellHideKeyboard();
}

bool ShellPlayFullScreenMovie(const char* url, const float* backgroundRGBA, int controlMode, int scalingMode)
{
    // False covers both a shell without a movie player and a movie that failed to start.
    return s_Callbacks.playFullScreenMovie != nullptr && s_Callbacks.playFullScreenMovie(url, backgroundRGBA, controlMode, scalingMode);
}

void ShellReleaseDisplaySurfaces()
{
    if (s_Callbacks.releaseDisplaySurfaces != nullptr)
        s_Callbacks.releaseDisplaySurfaces();
}

std::vector<ShellViewOverlay> ShellCollectViewOverlays()
{
    std::vector<ShellViewOverlay> overlays;
    if (s_Callbacks.collectViewOverlays != nullptr)
        s_Callbacks.collectViewOverlays(overlays);
    return overlays;
}
