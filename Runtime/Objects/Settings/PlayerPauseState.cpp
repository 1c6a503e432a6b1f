/*
 * Keeps the player's pause state and carries out the effects of changing it: pausing audio,
 * marking the next frame as the first after a pause and telling listeners. StorePlayerPauseState
 * bypasses all of these. SetPlayerPauseState and the focus message both do nothing while the build
 * settings manager is missing.
 */
#include "Runtime/Objects/Settings/PlayerPauseState.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/IAudio.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ManagerSlots.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"

namespace
{
int s_PauseState = kPlayerRunning;

bool AreBuildSettingsLoaded()
{
    return GetManagerTable().HasManager(kManagerSlotBuildSettings);
}
}

int GetPlayerPauseState()
{
    return s_PauseState;
}

void StorePlayerPauseState(int state)
{
    s_PauseState = state;
}

void SetPlayerPauseState(int state, bool notify)
{
    // Repeated states stop here, so listeners hear only of real changes. Going from 2 to 1 takes a
    // step through 0.
    if (state == s_PauseState || (state == kPlayerPaused && s_PauseState == kPlayerDeepPaused))
        return;
    if (!AreBuildSettingsLoaded())
        return;
    // Audio pauses with any state but running.
    if (IAudio* audio = GetAudioModule())
        audio->SetApplicationPaused(state != kPlayerRunning);
    GetPlayerTimeService().MarkFirstFrameAfterPause();
    // Stored before the listeners run, so they already read the new state.
    s_PauseState = state;
    if (notify && state != kPlayerPaused)
        GlobalCallbacks::Get().applicationPause.Invoke(state == kPlayerDeepPaused);
}

void SendApplicationFocusMessage(bool focused)
{
    if (!AreBuildSettingsLoaded())
        return;
    MessageData data = MessageData::ForBool(focused);
    GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject(kOnApplicationFocus, &data);
}
