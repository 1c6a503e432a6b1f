#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/GameKit/GameKitRows.h"

// What the local Game Center service does, as a test or the QUORL_GAMEKIT_SCRIPT file sets it (JSON):
//   "available": false           GameKit cannot be loaded (default true)
//   "api": "older" | "newer"     which generation of GameKit's calls the classes answer (default newer)
//   "store": path                the SQLite store (default $QUORL_HOME/Library/GameCenter/GameCenter.sqlite)
//   "localPlayer": id            the device's player (default "G:0001")
//   "authentication": [steps]    the runs of one sign-in: "signInScreen", "signedIn", "signedOut"
//                                (default ["signedIn"])
//   data added to the store, arrays of objects:
//     "players": {id, alias, underage, photo, photoPoints}
//     "friends": {player, friend}
//     "descriptions": {id, title, achieved, unachieved, hidden, points, image, imagePoints}
//     "achievements": {player, id, percent, date}
//     "leaderboards": {id, title}
//     "scores": {leaderboard, player, value, date}
//   (a "photo" or "image" names a PNG file, read when the script is parsed; dates are seconds
//   since 1970)
//   "errors": {call: n}          the next n calls of that name fail; "exceptions": {call: n}
//                                make them raise (reportAchievements hands a report over and
//                                may raise)
// Call names: authenticate, loadPhoto, loadAchievementDescriptions, loadImage, loadAchievements,
// reportAchievements, resetAchievements, loadFriends, loadPlayers, reportScores, loadScores.
struct GameKitScriptAchievement
{
    std::string player;
    std::string id;
    double percent = 0.0;
    int64_t date = 0;
};

struct GameKitScriptLeaderboard
{
    std::string id;
    std::string title;
};

struct GameKitScriptScore
{
    std::string leaderboard;
    std::string player;
    int64_t value = 0;
    int64_t date = 0;
};

enum class GameKitApi
{
    kOlder,
    kNewer,
};

struct GameKitScript
{
    bool available = true;
    GameKitApi api = GameKitApi::kNewer;
    std::string store;
    std::string localPlayer = "G:0001";
    std::vector<std::string> authentication { "signedIn" };
    std::vector<GameKitPlayerRow> players;
    std::vector<std::pair<std::string, std::string>> friends;   // (player, friend)
    std::vector<GameKitDescriptionRow> descriptions;
    std::vector<GameKitScriptAchievement> achievements;
    std::vector<GameKitScriptLeaderboard> leaderboards;
    std::vector<GameKitScriptScore> scores;
    std::map<std::string, int> errors;
    std::map<std::string, int> exceptions;
};

// False with a message when the text is not such a script; unknown members are ignored, and an
// image file that cannot be read leaves its image out (logged).
bool ParseGameKitScript(const std::string& json, GameKitScript& script, std::string& error);
