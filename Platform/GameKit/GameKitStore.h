#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/GameKit/GameKitRows.h"
#include "Platform/GameKit/GameKitScript.h"

struct sqlite3;

// Which scores a leaderboard load asks for. Scopes as GameKit numbers them: player 0 everybody,
// 1 the local player's friends (and the player); time 0 the last day, 1 the last week, 2 all time.
struct GameKitScoreQuery
{
    std::string leaderboard;
    std::string localPlayer;
    int64_t playerScope = 0;
    int64_t timeScope = 2;
    int64_t from = 1;
    int64_t count = 10;
    std::optional<std::vector<std::string>> players;   // only these players, whatever the scopes
    int64_t now = 0;
};

struct GameKitScorePage
{
    std::vector<GameKitScoreRow> scores;
    std::optional<GameKitScoreRow> localPlayerScore;
    int64_t maxRange = 0;   // scores in the scopes
    std::optional<std::string> title;
};

// The service's data in one SQLite file: players with their photos, friendships, achievement
// descriptions with their images, each player's achievements, leaderboards and each player's best
// score per leaderboard. Ranks and scopes come from queries. One thread at a time.
class GameKitStore
{
public:
    GameKitStore() = default;
    ~GameKitStore() { Close(); }
    GameKitStore(const GameKitStore&) = delete;
    GameKitStore& operator=(const GameKitStore&) = delete;

    // Creates the file, its folders and tables when missing; a damaged file is put aside and a
    // fresh one started (Platform/Prefs/SqliteStoreFile.h). False with the reason logged.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_Database != nullptr; }

    // Adds (or replaces) the script's data.
    void Seed(const GameKitScript& script);

    std::optional<GameKitPlayerRow> Player(const std::string& id);
    std::vector<std::string> Friends(const std::string& player);
    std::vector<GameKitDescriptionRow> Descriptions();
    // The description's title, or nothing for an achievement without one.
    std::optional<std::string> DescriptionTitle(const std::string& id);
    std::vector<GameKitAchievementRow> Achievements(const std::string& player);
    bool ReportAchievement(const std::string& player, const std::string& id, double percent, int64_t date);
    bool ResetAchievements(const std::string& player);
    // Keeps the better of the stored and the reported value.
    bool ReportScore(const std::string& leaderboard, const std::string& player, int64_t value, int64_t date);
    GameKitScorePage Scores(const GameKitScoreQuery& query);

private:
    bool Execute(const char* sql);

    sqlite3* m_Database = nullptr;
};
