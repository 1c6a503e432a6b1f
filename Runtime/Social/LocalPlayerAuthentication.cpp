#include "Runtime/Social/LocalPlayerAuthentication.h"

#include <optional>
#include <string>

#include "Platform/GameKit/GKLocalPlayer.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameCenterScreens.h"
#include "Runtime/Social/GameCenterState.h"
#include "Runtime/Social/GameCenterTextures.h"

namespace
{
// True while a sign-in screen this code presented is up.
bool s_SignInScreenShown = false;

// The local player when GameKit is there.
std::shared_ptr<GKLocalPlayer> AvailableLocalPlayer()
{
    return GetGameCenterState().IsAvailable() ? GKLocalPlayer::localPlayer() : nullptr;
}

ManagedStringPtr LocalPlayerText(std::optional<std::string> (GKPlayer::*property)() const)
{
    std::shared_ptr<GKLocalPlayer> player = AvailableLocalPlayer();
    const std::string text = player != nullptr ? ((*player).*property)().value_or("") : std::string();
    return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size()));
}

// GameKit's answer, possibly one of several runs: a screen to show, or the state it reached.
void HandleAuthentication(const std::shared_ptr<GKLocalPlayer>& player, UIViewController* signInScreen)
{
    if (signInScreen != nullptr)
    {
        s_SignInScreenShown = true;
        PresentGameCenterScreen(*signInScreen);
        return;
    }
    if (s_SignInScreenShown)
    {
        SendApplicationFocusMessage(true);
        s_SignInScreenShown = false;
    }
    if (player == nullptr || !player->isAuthenticated())
    {
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    player->loadPhotoForSize(0, [](UIImageRef photo, NSErrorRef) {
        GetGameCenterState().SetLocalPlayerImage(TextureFromPhotoResult(photo));
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
    });
}
}

namespace LocalPlayerAuthentication
{
void StartAuthentication()
{
    std::shared_ptr<GKLocalPlayer> player = AvailableLocalPlayer();
    if (player == nullptr)
        return InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
    if (player->isAuthenticated())
        return InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
    std::weak_ptr<GKLocalPlayer> weakPlayer = player;
    if (player->respondsToSelector("setAuthenticateHandler:"))
        player->setAuthenticateHandler([weakPlayer](UIViewController* signInScreen, NSErrorRef) { HandleAuthentication(weakPlayer.lock(), signInScreen); });
    else
        player->authenticateWithCompletionHandler([weakPlayer](NSErrorRef) { HandleAuthentication(weakPlayer.lock(), nullptr); });
}

bool Authenticated()
{
    std::shared_ptr<GKLocalPlayer> player = AvailableLocalPlayer();
    return player != nullptr && player->isAuthenticated();
}

ManagedStringPtr UserName() { return LocalPlayerText(&GKPlayer::alias); }
ManagedStringPtr UserID() { return LocalPlayerText(&GKPlayer::playerID); }

bool Underage()
{
    std::shared_ptr<GKLocalPlayer> player = AvailableLocalPlayer();
    return player != nullptr && player->isUnderage();
}

ManagedObjectPtr GetLocalPlayerImage()
{
    GameCenterState& state = GetGameCenterState();
    if (Authenticated() && state.GetLocalPlayerImage() != nullptr)
        return state.GetLocalPlayerImage();
    ManagedObjectPtr placeholder = CreateBlankUserTexture();
    state.SetLocalPlayerImage(placeholder);
    return placeholder;
}
}
