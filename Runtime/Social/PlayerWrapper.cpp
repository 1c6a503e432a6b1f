#include "Runtime/Social/PlayerWrapper.h"

#include <atomic>
#include <functional>
#include <memory>
#include <set>

#include "Platform/GameKit/GKLocalPlayer.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameCenterRecords.h"
#include "Runtime/Social/GameCenterText.h"
#include "Runtime/Social/GameCenterTextures.h"
#include "Runtime/Social/GameKitClasses.h"

namespace
{
using FriendTest = std::function<bool(const GKPlayer&)>;

// Where a request's players go: the friends list (ending with its trigger and a result) or the
// users list.
struct PlayerRequest
{
    bool friends;
    const char* ClearMethod() const { return friends ? "ClearFriends" : "ClearUsers"; }
    const char* SetMethod() const { return friends ? "SetFriends" : "SetUser"; }
    const char* SetImageMethod() const { return friends ? "SetFriendImage" : "SetUserImage"; }

    void Finish(bool success) const
    {
        if (friends)
            QueueGameCenterCallback("TriggerFriendsCallbackWrapper", success ? 1 : 0);
        else
            QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    }
};

void LoadUserPhoto(const GKPlayer& player, PlayerRequest request, int32_t index, int32_t total, std::shared_ptr<std::atomic<int32_t>> finished)
{
    player.loadPhotoForSize(0, [request, index, total, finished](UIImageRef photo, NSErrorRef) {
        InvokeGameCenterCallback(request.SetImageMethod(), TextureFromPhotoResult(photo), index);
        if (++*finished == total)
            request.Finish(true);
    });
}

void ProcessUsers(const GKPlayerList& players, PlayerRequest request, const FriendTest& isFriend)
{
    const int32_t count = players != nullptr ? static_cast<int32_t>(players->size()) : 0;
    InvokeGameCenterCallback(request.ClearMethod(), count);
    auto finished = std::make_shared<std::atomic<int32_t>>(0);
    for (int32_t i = 0; i < count; ++i)
    {
        const GKPlayer& player = *(*players)[static_cast<size_t>(i)];
        GcUserProfileRecord record {};
        record.userName = ManagedTextOrNull(player.alias());
        record.userID = ManagedTextOrNull(player.playerID());
        record.isFriend = isFriend(player) ? 1 : 0;
        record.image = CreateBlankUserTexture();
        InvokeGameCenterCallback(request.SetMethod(), &record, i);
        LoadUserPhoto(player, request, i, count, finished);
    }
    if (count == 0)
        request.Finish(true);
}

bool AlwaysFriend(const GKPlayer&) { return true; }

// Users are friends when the local player's friends hold their identifiers.
void ProcessNonFriendUsers(const GKPlayerList& users, const GKPlayerList& friends)
{
    auto friendIDs = std::make_shared<std::set<std::string>>();
    if (friends != nullptr)
        for (const GKPlayerRef& player : *friends)
            if (std::optional<std::string> id = player->playerID())
                friendIDs->insert(*id);
    ProcessUsers(users, PlayerRequest { false }, [friendIDs](const GKPlayer& player) {
        std::optional<std::string> id = player.playerID();
        return id && friendIDs->count(*id) != 0;
    });
}

void LoadUserIdsWithCondition(std::vector<std::string> ids, PlayerRequest request)
{
    // No friends is a friends list like any other; a users request for nobody just ends.
    if (ids.empty() && request.friends)
        return ProcessUsers(nullptr, request, AlwaysFriend);
    if (ids.empty() || GetGKPlayerClass() == nullptr)
        return request.Finish(ids.empty());
    GKPlayer::loadPlayersForIdentifiers(std::move(ids), [request](GKPlayerList players, NSErrorRef error) {
        if (players == nullptr || error != nullptr)
            return request.Finish(false);
        if (request.friends)
            return ProcessUsers(players, request, AlwaysFriend);
        std::shared_ptr<GKLocalPlayer> localPlayer = GKLocalPlayer::localPlayer();
        if (localPlayer != nullptr && localPlayer->respondsToSelector("loadFriendPlayersWithCompletionHandler:"))
            return localPlayer->loadFriendPlayersWithCompletionHandler(
                [players](GKPlayerList friends, NSErrorRef) { ProcessNonFriendUsers(players, friends); });
        ProcessUsers(players, request, [](const GKPlayer& player) { return player.isFriend(); });
    });
}
}

namespace PlayerWrapper
{
void LoadFriends()
{
    std::shared_ptr<GKLocalPlayer> localPlayer = GKLocalPlayer::localPlayer();
    const PlayerRequest request { true };
    if (localPlayer->respondsToSelector("loadFriendPlayersWithCompletionHandler:"))
        return localPlayer->loadFriendPlayersWithCompletionHandler([request](GKPlayerList friends, NSErrorRef error) {
            if (error != nullptr || friends == nullptr)
                return request.Finish(false);
            ProcessUsers(friends, request, AlwaysFriend);
        });
    localPlayer->loadFriendsWithCompletionHandler([request](GKLocalPlayer::IdentifierList ids, NSErrorRef error) {
        if (error != nullptr || ids == nullptr)
            return request.Finish(false);
        LoadUserIdsWithCondition(*ids, request);
    });
}

void LoadUserIds(std::vector<std::string> ids) { LoadUserIdsWithCondition(std::move(ids), PlayerRequest { false }); }
}
