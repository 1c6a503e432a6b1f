#include "Platform/GameKit/GKAchievement.h"

#include "Platform/GameKit/GameKitService.h"


void GKAchievement::loadAchievementsWithCompletionHandler(std::function<void(GKAchievementList, NSErrorRef)> completion)
{
    GameKitService::Shared().Post([completion = std::move(completion)](GameKitStore& store) {
        NSErrorRef error = GameKitService::Shared().TakeSignedInCallError("loadAchievements");
        std::shared_ptr<std::vector<GKAchievementRef>> achievements;
        if (error == nullptr)
        {
            achievements = std::make_shared<std::vector<GKAchievementRef>>();
            for (const GameKitAchievementRow& row : store.Achievements(GameKitService::Shared().LocalPlayerID()))
            {
                auto achievement = std::make_shared<GKAchievement>(row.id);
                achievement->m_PercentComplete = row.percent;
                achievement->m_LastReportedDate = static_cast<double>(row.date);
                achievement->m_Hidden = row.hidden;
                achievements->push_back(achievement);
            }
        }
        GKAchievementList list = achievements;
        GameKitService::Shared().Complete([completion, list, error] { completion(list, error); });
    });
}

void GKAchievement::resetAchievementsWithCompletionHandler(std::function<void(NSErrorRef)> completion)
{
    GameKitService::Shared().Post([completion = std::move(completion)](GameKitStore& store) {
        NSErrorRef error = GameKitService::Shared().TakeSignedInCallError("resetAchievements");
        if (error == nullptr && !store.ResetAchievements(GameKitService::Shared().LocalPlayerID()))
            error = MakeGameKitError(7, "The achievements could not be reset");
        GameKitService::Shared().Complete([completion, error] { completion(error); });
    });
}

void GKAchievement::reportAchievementWithCompletionHandler(std::function<void(NSErrorRef)> completion)
{
    if (GameKitService::Shared().TakeInjectedException("reportAchievements"))
        throw NSException { "GKInvalidArgumentException", "The achievement report was refused" };
    const std::string identifier = m_Identifier;
    const double percent = m_PercentComplete;
    const bool banner = m_ShowsCompletionBanner && isCompleted();
    m_LastReportedDate = static_cast<double>(GameKitService::Now());
    GameKitService::Shared().Post([identifier, percent, banner, completion = std::move(completion)](GameKitStore& store) {
        GameKitService& service = GameKitService::Shared();
        NSErrorRef error = service.TakeSignedInCallError("reportAchievements");
        if (error == nullptr && !store.ReportAchievement(service.LocalPlayerID(), identifier, percent, GameKitService::Now()))
            error = MakeGameKitError(7, "The achievement could not be stored");
        if (error == nullptr && banner)
            service.ShowCompletionBanner(store.DescriptionTitle(identifier).value_or(identifier));
        service.Complete([completion, error] { completion(error); });
    });
}
