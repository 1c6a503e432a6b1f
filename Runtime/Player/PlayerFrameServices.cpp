/*
 * Gives the player's frame code its time, script update, input, message and settings services
 * through replaceable slots. Each getter returns the installed service, or a fallback object held
 * in the slot, so callers always get a usable reference.
 */
#include "Runtime/Player/PlayerFrameServices.h"

#include "Runtime/Objects/MessageData.h"
#include "Runtime/Player/SceneQueries.h"

// The leading :: selects the global function; without it the name would find this method, which
// would call itself endlessly.
void PlayerSceneMessageService::SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data)
{
    ::SendMessageToEveryActiveGameObject(message, data);
}

namespace
{
// The slot owns its fallback but not the installed service, which must outlive its use here.
template<class Service>
struct ServiceSlot
{
    Service fallback;
    Service* installed = nullptr;

    Service& Get() { return installed != nullptr ? *installed : fallback; }
};

ServiceSlot<PlayerTimeService> s_Time;
ServiceSlot<PlayerScriptUpdateService> s_ScriptUpdates;
ServiceSlot<PlayerInputService> s_Input;
ServiceSlot<PlayerSceneMessageService> s_SceneMessages;
ServiceSlot<PlayerSettingsService> s_ProjectSettings;
}

PlayerTimeService& GetPlayerTimeService() { return s_Time.Get(); }
PlayerScriptUpdateService& GetPlayerScriptUpdateService() { return s_ScriptUpdates.Get(); }
PlayerInputService& GetPlayerInputService() { return s_Input.Get(); }
PlayerSceneMessageService& GetPlayerSceneMessageService() { return s_SceneMessages.Get(); }
PlayerSettingsService& GetPlayerSettingsService() { return s_ProjectSettings.Get(); }

// Installing null brings the fallback back, here and in the installers below.
void InstallPlayerTimeService(PlayerTimeService* service) { s_Time.installed = service; }
void InstallPlayerScriptUpdateService(PlayerScriptUpdateService* service) { s_ScriptUpdates.installed = service; }
void InstallPlayerInputService(PlayerInputService* service) { s_Input.installed = service; }
void InstallPlayerSceneMessageService(PlayerSceneMessageService* service) { s_SceneMessages.installed = service; }
void InstallPlayerSettingsService(PlayerSettingsService* service) { s_ProjectSettings.installed = service; }
