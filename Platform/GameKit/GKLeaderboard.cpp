/*
 * Loads one page of a leaderboard's scores and writes the results back into the request object.
 * The function given to Post reads the page and its players from the store, and the one given to
 * Complete fills the leaderboard and runs the completion. Players are looked up once for the whole
 * page, so rows of one player share one player object.
 */
#include "Platform/GameKit/GKLeaderboard.h"

#include <map>

#include "Platform/GameKit/GameKitService.h"

namespace
{
struct LoadedScorePage
{
    GameKitScorePage page;
    // Keyed by player identifier; a player the store does not know has no entry, and ScoreOf then
    // gives a score with a null player.
    std::map<std::string, GKPlayerRef> players;

    GKScoreRef ScoreOf(const GameKitScoreRow& row) const
    {
        auto player = players.find(row.player);
        return GKScore::Ranked(row.leaderboard, player != players.end() ? player->second : nullptr, row.value, row.date, row.rank);
    }
};

LoadedScorePage LoadScorePage(GameKitStore& store, const GameKitScoreQuery& query)
{
    LoadedScorePage loaded { store.Scores(query), {} };
    std::vector<std::string> ids;
    for (const GameKitScoreRow& row : loaded.page.scores)
        ids.push_back(row.player);
    // The local player's score is held apart from the page's rows, so without this its player
    // would be missing whenever none of the rows is theirs.
    if (loaded.page.localPlayerScore)
        ids.push_back(loaded.page.localPlayerScore->player);
    for (const GKPlayerRef& player : GameKitPlayersOf(store, ids))
        loaded.players[player->playerID().value_or("")] = player;
    return loaded;
}
}

std::shared_ptr<GKLeaderboard> GKLeaderboard::initWithPlayerIDs(std::vector<std::string> playerIDs)
{
    auto leaderboard = std::make_shared<GKLeaderboard>();
    leaderboard->m_PlayerIDs = std::move(playerIDs);
    return leaderboard;
}

std::shared_ptr<GKLeaderboard> GKLeaderboard::initWithPlayers(const std::vector<GKPlayerRef>& players)
{
    std::vector<std::string> ids;
    // Players without an identifier are left out; if none has one, the request holds an empty
    // list, not an unset one.
    for (const GKPlayerRef& player : players)
        if (std::optional<std::string> id = player->playerID())
            ids.push_back(*id);
    return initWithPlayerIDs(std::move(ids));
}

bool GKLeaderboard::RespondsToSelector(const char* selector) { return GameKitService::Shared().Responds("GKLeaderboard", selector); }

void GKLeaderboard::loadScoresWithCompletionHandler(std::function<void(GKScoreList, NSErrorRef)> completion)
{
    m_Loading = true;
    GameKitScoreQuery query { m_Leaderboard.value_or(""), GameKitService::Shared().LocalPlayerID(), m_PlayerScope, m_TimeScope, m_Range.location,
                              m_Range.length, m_PlayerIDs, GameKitService::Now() };
    // Keeps the leaderboard alive until the completion has run. shared_from_this needs an object
    // already owned by a shared_ptr, as the init functions create it.
    std::shared_ptr<GKLeaderboard> self = shared_from_this();
    GameKitService::Shared().Post([self, query, completion = std::move(completion)](GameKitStore& store) {
        NSErrorRef error = GameKitService::Shared().TakeSignedInCallError("loadScores");
        auto loaded = std::make_shared<LoadedScorePage>();
        if (error == nullptr)
            *loaded = LoadScorePage(store, query);
        GameKitService::Shared().Complete([self, loaded, error, completion] {
            std::shared_ptr<std::vector<GKScoreRef>> scores;
            if (error == nullptr)
            {
                scores = std::make_shared<std::vector<GKScoreRef>>();
                for (const GameKitScoreRow& row : loaded->page.scores)
                    scores->push_back(loaded->ScoreOf(row));
                // Reached only without an error: after a failed load the score, count and title of
                // the previous load remain.
                self->m_LocalPlayerScore = loaded->page.localPlayerScore ? loaded->ScoreOf(*loaded->page.localPlayerScore) : nullptr;
                self->m_MaxRange = loaded->page.maxRange;
                self->m_Title = loaded->page.title;
            }
            // Cleared before the completion runs, so the completion sees isLoading as false and
            // can start the next load.
            self->m_Loading = false;
            completion(scores, error);
        });
    });
}
