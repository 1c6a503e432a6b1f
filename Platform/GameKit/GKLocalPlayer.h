#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/UIViewController.h"
#include "Platform/GameKit/GKPlayer.h"

class GameKitStore;

// The device's player. Signing in runs the service's authentication steps one after another; each
// step runs the installed authenticate handler once: with GameKit's sign-in screen to present
// ("signInScreen"; GameKit takes the screen away again before the next run), or with the state the
// step left (signed in, or signed out with an error).
class GKLocalPlayer : public GKPlayer
{
public:
    using AuthenticateHandler = std::function<void(UIViewController* signInScreen, NSErrorRef error)>;
    using IdentifierList = std::shared_ptr<const std::vector<std::string>>;

    // The service's local player, or null when GameKit is missing.
    static std::shared_ptr<GKLocalPlayer> localPlayer();
    bool respondsToSelector(const char* selector) const;

    std::optional<std::string> playerID() const override;
    std::optional<std::string> alias() const override;
    bool isAuthenticated() const { return m_Authenticated.load(); }
    bool isUnderage() const { return m_Underage.load(); }

    // Newer generation: installs the handler (replacing an earlier one) and signs in unless a
    // sign-in is already running; every later step runs the handler installed then.
    void setAuthenticateHandler(AuthenticateHandler handler);
    // Older generation: signs in without screens and completes once, with an error unless signed in.
    void authenticateWithCompletionHandler(std::function<void(NSErrorRef)> completion);
    // Newer generation: the friends as players.
    void loadFriendPlayersWithCompletionHandler(std::function<void(GKPlayerList, NSErrorRef)> completion);
    // Older generation: the friends' identifiers.
    void loadFriendsWithCompletionHandler(std::function<void(IdentifierList, NSErrorRef)> completion);

    // The sign-in screen GameKit hands the handler.
    UIViewController& SignInScreen() { return m_SignInScreen; }

private:
    static void RunSignInStep(std::weak_ptr<GKLocalPlayer> player, size_t index);
    // One non-screen step on the service thread: the error the handler gets.
    NSErrorRef ApplySignInStep(GameKitStore& store, const std::string& step);
    AuthenticateHandler Handler() const;
    std::vector<std::string> FriendsOrError(GameKitStore& store, NSErrorRef& error) const;

    mutable std::mutex m_Mutex;
    AuthenticateHandler m_Handler;
    bool m_SigningIn = false;
    std::optional<std::string> m_PlayerID;
    std::optional<std::string> m_Alias;
    std::atomic<bool> m_Authenticated { false };
    std::atomic<bool> m_Underage { false };
    UIViewController m_SignInScreen;
};
