/*
 * Holds the process's one hook table and calls single slots or pairs of them by name.
 */
#include "Runtime/Objects/PlayerLoopCallbacks.h"

PlayerLoopCallbacks& GetPlayerLoopCallbacks()
{
    // Built on the first call, so a module can fill its slot even during static initialization.
    static PlayerLoopCallbacks callbacks;
    return callbacks;
}

void CallPreRenderHooks()
{
    CallPlayerLoopHook(GetPlayerLoopCallbacks().PreRenderEarly);
    CallPlayerLoopHook(GetPlayerLoopCallbacks().PreRenderLate);
}

void CallAfterJobKickHook()
{
    CallPlayerLoopHook(GetPlayerLoopCallbacks().AfterJobKickHook);
}

void CallDisplayRenderedHook(int displayIndex)
{
    CallPlayerLoopHook(GetPlayerLoopCallbacks().DisplayRenderedHook, displayIndex);
}

void CallDisplayOverlayHook(int displayIndex)
{
    CallPlayerLoopHook(GetPlayerLoopCallbacks().GUIRepaintDisplay, displayIndex);
}
