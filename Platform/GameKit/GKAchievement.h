#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GameKit/NSError.h"

class GKAchievement;
using GKAchievementRef = std::shared_ptr<GKAchievement>;
using GKAchievementList = std::shared_ptr<const std::vector<GKAchievementRef>>;

// The local player's progress on one achievement.
class GKAchievement
{
public:
    explicit GKAchievement(std::string identifier) : m_Identifier(std::move(identifier)) {}

    // The local player's achievements as stored, in the order first reported.
    static void loadAchievementsWithCompletionHandler(std::function<void(GKAchievementList, NSErrorRef)> completion);
    // Clears every achievement of the local player.
    static void resetAchievementsWithCompletionHandler(std::function<void(NSErrorRef)> completion);

    const std::string& identifier() const { return m_Identifier; }
    double percentComplete() const { return m_PercentComplete; }
    void setPercentComplete(double percent) { m_PercentComplete = percent; }
    bool isCompleted() const { return m_PercentComplete >= 100.0; }
    bool isHidden() const { return m_Hidden; }
    // Seconds since 1970.
    double lastReportedDate() const { return m_LastReportedDate; }
    bool showsCompletionBanner() const { return m_ShowsCompletionBanner; }
    void setShowsCompletionBanner(bool shows) { m_ShowsCompletionBanner = shows; }

    // Stores the progress for the local player, showing GameKit's banner when that completes the
    // achievement and the banner is asked for. Raises NSException when the service is set to.
    void reportAchievementWithCompletionHandler(std::function<void(NSErrorRef)> completion);

private:
    std::string m_Identifier;
    double m_PercentComplete = 0.0;
    double m_LastReportedDate = 0.0;
    bool m_Hidden = false;
    bool m_ShowsCompletionBanner = false;
};
