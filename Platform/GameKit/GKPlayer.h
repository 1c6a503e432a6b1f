#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/GameKit/NSError.h"
#include "Platform/GameKit/UIImage.h"

class GKPlayer;
using GKPlayerRef = std::shared_ptr<GKPlayer>;
// A list GameKit hands over, or null (nil).
using GKPlayerList = std::shared_ptr<const std::vector<GKPlayerRef>>;

// A Game Center player as the service knows it.
class GKPlayer
{
public:
    GKPlayer() = default;
    GKPlayer(std::optional<std::string> playerID, std::optional<std::string> alias, bool isFriend)
        : m_PlayerID(std::move(playerID)), m_Alias(std::move(alias)), m_IsFriend(isFriend)
    {
    }
    virtual ~GKPlayer() = default;

    static bool RespondsToSelector(const char* selector);
    // The players of the identifiers the service knows, in the order asked; an error when it knows
    // none of them.
    static void loadPlayersForIdentifiers(std::vector<std::string> identifiers, std::function<void(GKPlayerList, NSErrorRef)> completion);

    virtual std::optional<std::string> playerID() const { return m_PlayerID; }
    virtual std::optional<std::string> alias() const { return m_Alias; }
    // A friend of the local player (the older generation's way of telling).
    bool isFriend() const { return m_IsFriend; }
    // The player's photo; an error when the player has none. The size is not used.
    void loadPhotoForSize(int size, std::function<void(UIImageRef, NSErrorRef)> completion) const;

private:
    std::optional<std::string> m_PlayerID;
    std::optional<std::string> m_Alias;
    bool m_IsFriend = false;
};

class GameKitStore;
// The service's players of the identifiers (service thread), friends marked for the local player.
std::vector<GKPlayerRef> GameKitPlayersOf(GameKitStore& store, const std::vector<std::string>& identifiers);
