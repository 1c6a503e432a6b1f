/*
 * Turns player identifiers into player objects and loads photos. Both loads post a function that
 * takes an injected error first, then asks the store, and complete with either a result or an
 * error, never both. GameKitPlayersOf is the shared lookup, also used for leaderboard pages and
 * the local player's friends.
 */
#include "Platform/GameKit/GKPlayer.h"

#include <algorithm>

#include "Platform/GameKit/GameKitService.h"

// Unknown identifiers are skipped and a repeated one gives an object each time, so results cannot
// be matched to the request by index: a, x, b with x unknown gives a, b.
std::vector<GKPlayerRef> GameKitPlayersOf(GameKitStore& store, const std::vector<std::string>& identifiers)
{
    const std::vector<std::string> friends = store.Friends(GameKitService::Shared().LocalPlayerID());
    std::vector<GKPlayerRef> players;
    for (const std::string& id : identifiers)
        if (std::optional<GameKitPlayerRow> row = store.Player(id))
            players.push_back(std::make_shared<GKPlayer>(id, row->alias, std::find(friends.begin(), friends.end(), id) != friends.end()));
    return players;
}

bool GKPlayer::RespondsToSelector(const char* selector) { return GameKitService::Shared().Responds("GKPlayer", selector); }

void GKPlayer::loadPlayersForIdentifiers(std::vector<std::string> identifiers, std::function<void(GKPlayerList, NSErrorRef)> completion)
{
    GameKitService::Shared().Post([identifiers = std::move(identifiers), completion = std::move(completion)](GameKitStore& store) {
        GameKitService& service = GameKitService::Shared();
        NSErrorRef error = service.TakeInjectedError("loadPlayers");
        GKPlayerList players;
        if (error == nullptr)
        {
            players = std::make_shared<const std::vector<GKPlayerRef>>(GameKitPlayersOf(store, identifiers));
            if (players->empty())
                error = MakeGameKitError(4, "None of the requested players is known");
        }
        // Drops the empty list of a lookup that found nobody, so that error 4 comes with null.
        if (error != nullptr)
            players = nullptr;
        service.Complete([completion, players, error] { completion(players, error); });
    });
}

void GKPlayer::loadPhotoForSize(int, std::function<void(UIImageRef, NSErrorRef)> completion) const
{
    // Read before posting, so the posted function does not touch this object. The call is virtual:
    // for the local player it gives the identifier set by sign-in, and without one the load ends
    // in error 5.
    const std::optional<std::string> id = playerID();
    GameKitService::Shared().Post([id, completion = std::move(completion)](GameKitStore& store) {
        GameKitService& service = GameKitService::Shared();
        NSErrorRef error = service.TakeInjectedError("loadPhoto");
        UIImageRef photo;
        if (error == nullptr)
        {
            std::optional<GameKitPlayerRow> row = id ? store.Player(*id) : std::nullopt;
            if (row && !row->photo.empty())
                photo = std::make_shared<const UIImage>(row->photo, row->photoPoints, row->photoPoints);
            else
                error = MakeGameKitError(5, "The player has no photo");
        }
        service.Complete([completion, photo, error] { completion(photo, error); });
    });
}
