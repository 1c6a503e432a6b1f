/*
 * Turns the shell's focus and pause changes into script messages and player pause states. The two
 * defer functions raise a flag for a later frame and silence the next ShellSetPause, so they have
 * to be called before it, or scripts would also get the message at once.
 */
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
bool s_SuppressNextPauseMessage = false;
}

void ShellSetFocus(bool focused)
{
    SendApplicationFocusMessage(focused);
}

void ShellSetPause(bool paused)
{
    if (!s_SuppressNextPauseMessage)
    {
        MessageData data = MessageData::ForBool(paused);
        GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject(kOnApplicationPause, &data);
    }
    // Cleared on every call, so one deferral silences one ShellSetPause, whether that call pauses
    // or resumes.
    s_SuppressNextPauseMessage = false;
    SetPlayerPauseState(paused ? kPlayerDeepPaused : kPlayerRunning, true);
    PlayerPrefs::Sync();
}

void ShellSetPlayerPaused(bool paused)
{
    SetPlayerPauseState(paused ? kPlayerPaused : kPlayerRunning, true);
}

bool ShellIsDeepPaused()
{
    return GetPlayerPauseState() == kPlayerDeepPaused;
}

void ShellDeferPauseMessage()
{
    s_SuppressNextPauseMessage = true;
    RaiseApplicationPaused();
}

void ShellDeferResumeMessage()
{
    s_SuppressNextPauseMessage = true;
    RaiseApplicationResumed();
}
