#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/GameKit/GKScore.h"

struct NSRange
{
    int64_t location = 0;
    int64_t length = 0;
};

// A request for a page of a leaderboard's scores: by the range of ranks within a player scope and
// time scope, or for given players only. Once loaded it holds the local player's score, the number
// of scores in its scopes and the leaderboard's title.
class GKLeaderboard : public std::enable_shared_from_this<GKLeaderboard>
{
public:
    GKLeaderboard() = default;
    // Scores of these players only.
    static std::shared_ptr<GKLeaderboard> initWithPlayerIDs(std::vector<std::string> playerIDs);
    // Newer generation.
    static std::shared_ptr<GKLeaderboard> initWithPlayers(const std::vector<GKPlayerRef>& players);

    static bool RespondsToSelector(const char* selector);
    bool respondsToSelector(const char* selector) const { return RespondsToSelector(selector); }

    // The leaderboard: its identifier in the newer generation, its category in the older one.
    const std::optional<std::string>& identifier() const { return m_Leaderboard; }
    void setIdentifier(std::string identifier) { m_Leaderboard = std::move(identifier); }
    const std::optional<std::string>& category() const { return m_Leaderboard; }
    void setCategory(std::string category) { m_Leaderboard = std::move(category); }
    int64_t timeScope() const { return m_TimeScope; }
    void setTimeScope(int64_t scope) { m_TimeScope = scope; }
    int64_t playerScope() const { return m_PlayerScope; }
    void setPlayerScope(int64_t scope) { m_PlayerScope = scope; }
    NSRange range() const { return m_Range; }
    void setRange(NSRange range) { m_Range = range; }

    bool isLoading() const { return m_Loading.load(); }
    void loadScoresWithCompletionHandler(std::function<void(GKScoreList, NSErrorRef)> completion);

    const GKScoreRef& localPlayerScore() const { return m_LocalPlayerScore; }
    int64_t maxRange() const { return m_MaxRange; }
    const std::optional<std::string>& title() const { return m_Title; }

private:
    std::optional<std::string> m_Leaderboard;
    std::optional<std::vector<std::string>> m_PlayerIDs;
    int64_t m_TimeScope = 2;
    int64_t m_PlayerScope = 0;
    NSRange m_Range { 1, 25 };
    std::atomic<bool> m_Loading { false };
    GKScoreRef m_LocalPlayerScore;
    int64_t m_MaxRange = 0;
    std::optional<std::string> m_Title;
};
using GKLeaderboardRef = std::shared_ptr<GKLeaderboard>;
