#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/GameKit/GKPlayer.h"
#include "Platform/GameKit/NSError.h"

class GKScore;
using GKScoreRef = std::shared_ptr<GKScore>;
using GKScoreList = std::shared_ptr<const std::vector<GKScoreRef>>;

// One player's score on a leaderboard. The leaderboard is its identifier in the newer generation
// and its category in the older one; both name the same thing.
class GKScore
{
public:
    GKScore() = default;

    static bool RespondsToSelector(const char* selector);
    bool respondsToSelector(const char* selector) const { return RespondsToSelector(selector); }

    // Newer generation: reports the scores of the local player together.
    static void reportScores(std::vector<GKScoreRef> scores, std::function<void(NSErrorRef)> completion);
    void initWithLeaderboardIdentifier(std::string identifier) { m_Leaderboard = std::move(identifier); }
    void initWithCategory(std::string category) { m_Leaderboard = std::move(category); }
    // Older generation: reports this score of the local player.
    void reportScoreWithCompletionHandler(std::function<void(NSErrorRef)> completion);

    int64_t value() const { return m_Value; }
    void setValue(int64_t value) { m_Value = value; }
    const std::optional<std::string>& leaderboardIdentifier() const { return m_Leaderboard; }
    const std::optional<std::string>& category() const { return m_Leaderboard; }
    // Newer generation.
    const GKPlayerRef& player() const { return m_Player; }
    // Older generation.
    std::optional<std::string> playerID() const { return m_Player != nullptr ? m_Player->playerID() : std::nullopt; }
    const std::optional<std::string>& formattedValue() const { return m_FormattedValue; }
    // Seconds since 1970.
    double date() const { return m_Date; }
    int64_t rank() const { return m_Rank; }

    // A score as the service ranks it.
    static GKScoreRef Ranked(const std::string& leaderboard, GKPlayerRef player, int64_t value, int64_t date, int64_t rank);

private:
    std::optional<std::string> m_Leaderboard;
    GKPlayerRef m_Player;
    int64_t m_Value = 0;
    std::optional<std::string> m_FormattedValue;
    double m_Date = 0.0;
    int64_t m_Rank = 0;
};
