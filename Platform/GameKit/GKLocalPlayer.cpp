/*
 * Signs the device's player in and loads the player's friends. Sign-in walks the step names the
 * service lists: RunSignInStep posts one step, runs the handler from Complete and only then starts
 * the next index, so the steps of a run follow one another. The older call applies the steps in a
 * single loop and reports once. A mutex guards the handler, identifier, alias and signing-in flag;
 * the authenticated and underage states are atomics that are read without it.
 */
#include "Platform/GameKit/GKLocalPlayer.h"

#include "Platform/GameKit/GameKitService.h"

namespace
{
constexpr const char* kSignInScreenStep = "signInScreen";
constexpr const char* kSignedInStep = "signedIn";
}

std::shared_ptr<GKLocalPlayer> GKLocalPlayer::localPlayer()
{
    GameKitService& service = GameKitService::Shared();
    return service.IsAvailable() ? service.LocalPlayer() : nullptr;
}

bool GKLocalPlayer::respondsToSelector(const char* selector) const { return GameKitService::Shared().Responds("GKLocalPlayer", selector); }

std::optional<std::string> GKLocalPlayer::playerID() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PlayerID;
}

std::optional<std::string> GKLocalPlayer::alias() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Alias;
}

// Returns a copy so that the handler runs with the mutex released. A handler may call playerID or
// setAuthenticateHandler, which lock the same non-recursive mutex.
GKLocalPlayer::AuthenticateHandler GKLocalPlayer::Handler() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Handler;
}

void GKLocalPlayer::setAuthenticateHandler(AuthenticateHandler handler)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Handler = std::move(handler);
        // A run in progress reads the new handler at its next step. Testing and setting the flag
        // under one lock lets only one of two concurrent callers start a run.
        if (m_SigningIn)
            return;
        m_SigningIn = true;
    }
    RunSignInStep(GameKitService::Shared().LocalPlayer(), 0);
}

NSErrorRef GKLocalPlayer::ApplySignInStep(GameKitStore& store, const std::string& step)
{
    // Taken before the step is looked at, so an injected error leaves the player signed out even
    // on a signedIn step.
    NSErrorRef error = GameKitService::Shared().TakeInjectedError("authenticate");
    if (error == nullptr && step == kSignedInStep)
    {
        const std::string id = GameKitService::Shared().LocalPlayerID();
        std::optional<GameKitPlayerRow> row = store.Player(id);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_PlayerID = id;
        // A player without a row still signs in, with no alias and not underage.
        m_Alias = row ? row->alias : std::nullopt;
        m_Underage = row && row->underage;
        // Set after the other fields, so whoever first sees it true finds the identifier already
        // there.
        m_Authenticated = true;
        return nullptr;
    }
    // Only this flag is cleared. The identifier and alias of an earlier sign-in stay readable, so
    // a set playerID does not prove that the player is signed in.
    m_Authenticated = false;
    return error != nullptr ? error : MakeGameKitError(2, "The player did not sign in");
}

// With the steps signInScreen and signedIn, index 0 runs the handler with the screen and no error,
// index 1 signs in and runs it with null for both, and index 2 is past the end and clears
// m_SigningIn. An empty step list clears the flag without running the handler.
void GKLocalPlayer::RunSignInStep(std::weak_ptr<GKLocalPlayer> weakPlayer, size_t index)
{
    GameKitService::Shared().Post([weakPlayer, index](GameKitStore& store) {
        // The posted work holds only a weak pointer, so it does not keep the player alive; once
        // the player is gone the run simply ends.
        std::shared_ptr<GKLocalPlayer> player = weakPlayer.lock();
        if (player == nullptr)
            return;
        const std::vector<std::string> steps = GameKitService::Shared().AuthenticationSteps();
        if (index >= steps.size())
        {
            std::lock_guard<std::mutex> lock(player->m_Mutex);
            player->m_SigningIn = false;
            return;
        }
        const bool screen = steps[index] == kSignInScreenStep;
        NSErrorRef error = screen ? nullptr : player->ApplySignInStep(store, steps[index]);
        GameKitService::Shared().Complete([weakPlayer, index, screen, error] {
            if (std::shared_ptr<GKLocalPlayer> player = weakPlayer.lock())
            {
                // The player has finished with a screen shown by an earlier run.
                if (!screen)
                    player->m_SignInScreen.DismissViewController();
                if (AuthenticateHandler handler = player->Handler())
                    handler(screen ? &player->m_SignInScreen : nullptr, error);
            }
            RunSignInStep(weakPlayer, index + 1);
        });
    });
}

void GKLocalPlayer::authenticateWithCompletionHandler(std::function<void(NSErrorRef)> completion)
{
    std::weak_ptr<GKLocalPlayer> weakPlayer = GameKitService::Shared().LocalPlayer();
    GameKitService::Shared().Post([weakPlayer, completion = std::move(completion)](GameKitStore& store) {
        std::shared_ptr<GKLocalPlayer> player = weakPlayer.lock();
        // Remains the result when there are no steps or only screens. Otherwise the last step
        // applied decides, so a signedIn step followed by a failing one completes with an error.
        NSErrorRef error = MakeGameKitError(2, "The player did not sign in");
        for (const std::string& step : GameKitService::Shared().AuthenticationSteps())
            if (player != nullptr && step != kSignInScreenStep)
                error = player->ApplySignInStep(store, step);
        GameKitService::Shared().Complete([completion, error] { completion(error); });
    });
}

// The list is empty both on failure and for a player with no friends, so callers test the error:
// they pass on null for a failure and an empty list for no friends.
std::vector<std::string> GKLocalPlayer::FriendsOrError(GameKitStore& store, NSErrorRef& error) const
{
    error = GameKitService::Shared().TakeSignedInCallError("loadFriends");
    return error == nullptr ? store.Friends(GameKitService::Shared().LocalPlayerID()) : std::vector<std::string> {};
}

void GKLocalPlayer::loadFriendPlayersWithCompletionHandler(std::function<void(GKPlayerList, NSErrorRef)> completion)
{
    GameKitService::Shared().Post([this, completion = std::move(completion)](GameKitStore& store) {
        NSErrorRef error;
        const std::vector<std::string> friends = FriendsOrError(store, error);
        GKPlayerList players = error == nullptr ? std::make_shared<const std::vector<GKPlayerRef>>(GameKitPlayersOf(store, friends)) : nullptr;
        GameKitService::Shared().Complete([completion, players, error] { completion(players, error); });
    });
}

void GKLocalPlayer::loadFriendsWithCompletionHandler(std::function<void(IdentifierList, NSErrorRef)> completion)
{
    GameKitService::Shared().Post([this, completion = std::move(completion)](GameKitStore& store) {
        NSErrorRef error;
        const std::vector<std::string> friends = FriendsOrError(store, error);
        IdentifierList identifiers = error == nullptr ? std::make_shared<const std::vector<std::string>>(friends) : nullptr;
        GameKitService::Shared().Complete([completion, identifiers, error] { completion(identifiers, error); });
    });
}
