/*
 * Reports the local player's scores to the service and builds score objects from ranked rows. Both
 * report calls reduce their scores to leaderboard and value, and one posted function stores them
 * in order and completes once, with the first error or null.
 */
#include "Platform/GameKit/GKScore.h"

#include "Platform/GameKit/GameKitService.h"

namespace
{
struct ReportedScore
{
    std::string leaderboard;
    int64_t value;
};

void ReportScoresToService(std::vector<ReportedScore> scores, std::function<void(NSErrorRef)> completion)
{
    GameKitService::Shared().Post([scores = std::move(scores), completion = std::move(completion)](GameKitStore& store) {
        GameKitService& service = GameKitService::Shared();
        NSErrorRef error = service.TakeSignedInCallError("reportScores");
        // After the first error the rest are skipped, but nothing is taken back: if the second of
        // three scores fails, the first stays stored and the third is not tried.
        for (const ReportedScore& score : scores)
            if (error == nullptr && !store.ReportScore(score.leaderboard, service.LocalPlayerID(), score.value, GameKitService::Now()))
                error = MakeGameKitError(7, "The score could not be stored");
        service.Complete([completion, error] { completion(error); });
    });
}
}

bool GKScore::RespondsToSelector(const char* selector) { return GameKitService::Shared().Responds("GKScore", selector); }

void GKScore::reportScores(std::vector<GKScoreRef> scores, std::function<void(NSErrorRef)> completion)
{
    std::vector<ReportedScore> reported;
    // Copies the values now, so changing a score object after the call does not alter the report.
    // The pointers must not be null.
    for (const GKScoreRef& score : scores)
        reported.push_back({ score->m_Leaderboard.value_or(""), score->m_Value });
    ReportScoresToService(std::move(reported), std::move(completion));
}

void GKScore::reportScoreWithCompletionHandler(std::function<void(NSErrorRef)> completion)
{
    ReportScoresToService({ { m_Leaderboard.value_or(""), m_Value } }, std::move(completion));
}

GKScoreRef GKScore::Ranked(const std::string& leaderboard, GKPlayerRef player, int64_t value, int64_t date, int64_t rank)
{
    auto score = std::make_shared<GKScore>();
    score->m_Leaderboard = leaderboard;
    score->m_Player = std::move(player);
    score->m_Value = value;
    // Plain decimal digits without grouping or unit: 12500 becomes "12500".
    score->m_FormattedValue = std::to_string(value);
    score->m_Date = static_cast<double>(date);
    score->m_Rank = rank;
    return score;
}
