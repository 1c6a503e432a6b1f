#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/ScriptingTypes.h"

// Scores and leaderboards on GameKit: score reports, the top score of a leaderboard, the pages of
// scores a script's leaderboard request (a managed GcLeaderboard) asks for, and the leaderboards
// screen.
namespace LeaderboardWrapper
{
// Ends with a queued ScoreCallbackWrapper.
void SendScoreReport(int64_t value, const std::string& leaderboardID);
// The best score of all time, to ScoreLoaderCallbackWrapper at once.
void LoadTopScore(const std::string& leaderboardID);
// A request's page by ranks and scopes; the scores, local score, range and title are set on the
// request object, then LeaderboardCallbackWrapper is queued.
void LoadScores(ManagedObjectPtr request, const std::string& leaderboardID, int32_t from, int32_t count, int32_t playerScope,
                int32_t timeScope);
// The same for the scores of given players.
void LoadScoresForPlayers(ManagedObjectPtr request, const std::string& leaderboardID, int32_t timeScope, std::vector<std::string> playerIDs);
bool IsLoading(ManagedObjectPtr request);
void Dispose(ManagedObjectPtr request);
// Opens the leaderboards page, made the first time; the identifier and time scope do not
// change what it shows.
void ShowLeaderboardUI(const std::string& leaderboardID, int32_t timeScope);
}
