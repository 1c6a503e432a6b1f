/*
 * Holds one slot per player service and hands out whichever object currently stands in it. A
 * getter returns the installed service, or the slot's built-in default when none is installed, so
 * callers get a reference and need no null test. The Install functions only swap a pointer: a
 * reference fetched earlier keeps naming the former service.
 */
#include "Runtime/Objects/Services/PlayerFrameServices.h"

#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Services/SceneQueries.h"

// The leading :: picks the free function; without it the name would resolve to this method, which
// would call itself without end.
void PlayerSceneMessageService::SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data)
{
    ::SendMessageToEveryActiveGameObject(message, data);
}

namespace
{
template<class Service>
struct ServiceSlot
{
    Service fallback;
    // Not owned and not deleted here; null selects the fallback.
    Service* installed = nullptr;

    Service& Get() { return installed != nullptr ? *installed : fallback; }
};

ServiceSlot<PlayerTimeService> s_TimeSlot;
ServiceSlot<PlayerScriptUpdateService> s_ScriptUpdatesSlot;
ServiceSlot<PlayerInputService> s_InputSlot;
ServiceSlot<PlayerSceneMessageService> s_SceneMessages;
ServiceSlot<PlayerSettingsService> s_ProjectSettings;
}

PlayerTimeService& GetPlayerTimeService() { return s_TimeSlot.Get(); }
PlayerScriptUpdateService& GetPlayerScriptUpdateService() { return s_ScriptUpdatesSlot.Get(); }
PlayerInputService& GetPlayerInputService() { return s_InputSlot.Get(); }
PlayerSceneMessageService& GetPlayerSceneMessageService() { return s_SceneMessages.Get(); }
PlayerSettingsService& GetPlayerSettingsService() { return s_ProjectSettings.Get(); }

void InstallPlayerTimeService(PlayerTimeService* service) { s_TimeSlot.installed = service; }
void InstallPlayerScriptUpdateService(PlayerScriptUpdateService* service) { s_ScriptUpdatesSlot.installed = service; }
void InstallPlayerInputService(PlayerInputService* service) { s_InputSlot.installed = service; }
void InstallPlayerSceneMessageService(PlayerSceneMessageService* service) { s_SceneMessages.installed = service; }
void InstallPlayerSettingsService(PlayerSettingsService* service) { s_ProjectSettings.installed = service; }
