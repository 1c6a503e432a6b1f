#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The service's records of players, achievement descriptions, achievements and scores, as the
// store keeps them and a script seeds them.
struct GameKitPlayerRow
{
    std::string id;
    std::optional<std::string> alias;
    bool underage = false;
    std::string photo;   // PNG bytes; empty when the player has none
    double photoPoints = 0.0;
};

struct GameKitDescriptionRow
{
    std::string id;
    std::string title;
    std::string achieved;
    std::string unachieved;
    bool hidden = false;
    int32_t points = 0;
    std::string image;   // PNG bytes; empty when there is none
    double imagePoints = 0.0;
};

struct GameKitAchievementRow
{
    std::string id;
    double percent = 0.0;
    int64_t date = 0;
    bool hidden = false;
};

struct GameKitScoreRow
{
    std::string leaderboard;
    std::string player;
    int64_t value = 0;
    int64_t date = 0;
    int64_t rank = 0;
};
