/*
 * Reads and sets the shell's own pause state; the controller keeps no copy.
 */
#include "Classes/QuorlAppController.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

bool QuorlAppController::IsPaused() const
{
    return ShellIsDeepPaused();
}

void QuorlAppController::SetPaused(bool paused)
{
    ShellSetPause(paused);
}
