/*
 * Passes achievement requests to GameKit and returns the outcomes to script through named
 * callbacks. Descriptions arrive as a count, then one record per index, then images, then a
 * closing trigger. Loaded achievements fill a managed array and also the cache of GameKit objects
 * that progress reports compare against. A report made before the cache exists loads the
 * achievements first and then continues along the cached path. The banner flag is shared state,
 * copied to an achievement when its progress is sent.
 */
#include "Runtime/Social/AchievementWrapper.h"

#include <atomic>
#include <map>
#include <optional>

#include "Platform/GameKit/GKAchievement.h"
#include "Platform/GameKit/GKAchievementDescription.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameCenterRecords.h"
#include "Runtime/Social/GameCenterScreens.h"
#include "Runtime/Social/GameCenterText.h"
#include "Runtime/Social/GameCenterTextures.h"
#include "Runtime/Social/GameKitClasses.h"

namespace
{
using AchievementCache = std::map<std::string, GKAchievementRef>;

// Nothing until the first load or report builds it; never shrinks.
std::optional<AchievementCache> s_AchievementCache;
bool s_ShowsCompletionBanner = false;
constexpr int64_t kAchievementsViewState = 1;
// The achievements screen's owner while it is open.
std::unique_ptr<GameCenterScreenOwner> s_AchievementsScreenOwner;

// Replaces any earlier cache with a new map. A null list still leaves a cache that exists but is
// empty, so later reports do not load again. If an identifier occurs twice, the last object wins.
void BuildAchievementCache(const GKAchievementList& achievements)
{
    s_AchievementCache.emplace();
    if (achievements != nullptr)
        for (const GKAchievementRef& achievement : *achievements)
            (*s_AchievementCache)[achievement->identifier()] = achievement;
}

GcAchievementDescriptionRecord DescriptionRecordOf(const GKAchievementDescription& description)
{
    GcAchievementDescriptionRecord record {};
    record.identifier = ManagedTextOrNull(description.identifier());
    record.title = ManagedTextOrNull(description.title());
    record.achievedDescription = ManagedTextOrNull(description.achievedDescription());
    record.unachievedDescription = ManagedTextOrNull(description.unachievedDescription());
    record.hidden = description.isHidden() ? 1 : 0;
    record.points = description.maximumPoints();
    return record;
}

void FillAchievementRecord(const GKAchievement& achievement, GcAchievementRecord& record)
{
    record.identifier = ManagedTextOrNull(achievement.identifier());
    record.percentCompleted = achievement.percentComplete();
    record.completed = achievement.isCompleted() ? 1 : 0;
    record.hidden = achievement.isHidden() ? 1 : 0;
    record.lastReportedDate = static_cast<int32_t>(achievement.lastReportedDate());
}

// Each description's image lands at its index; the request ends after its last image, counted by
// the request itself so that overlapping requests each end.
void LoadDescriptionImages(const GKAchievementDescriptionList& descriptions)
{
    const int32_t total = static_cast<int32_t>(descriptions->size());
    // Every handler holds a share of the counter, which keeps it alive after this function
    // returns. The atomic increment yields the new value, so with three images exactly one handler
    // sees 3 and ends the request.
    auto finished = std::make_shared<std::atomic<int32_t>>(0);
    for (int32_t i = 0; i < total; ++i)
        (*descriptions)[static_cast<size_t>(i)]->loadImageWithCompletionHandler([i, total, finished](UIImageRef image, NSErrorRef error) {
            // An image that fails is skipped but still counted below; otherwise one failure would
            // keep the request from ending.
            if (error == nullptr && image != nullptr)
                InvokeGameCenterCallback("SetAchievementDescriptionImage", CreateTextureFromUIImage(*image), i);
            if (++*finished == total)
                QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
        });
}

void ReceiveAchievementDescriptions(GKAchievementDescriptionList descriptions, NSErrorRef error)
{
    if (error != nullptr)
    {
        PrintConsole("Failed to load achievement descriptions %s\n", error->localizedDescription.c_str());
        QueueGameCenterCallback("ClearAchievementDescriptions", 0);
        QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
        return;
    }
    const int32_t count = descriptions != nullptr ? static_cast<int32_t>(descriptions->size()) : 0;
    InvokeGameCenterCallback("ClearAchievementDescriptions", count);
    // With no descriptions there are no image handlers to send the closing trigger, so it is sent
    // here.
    if (count == 0)
        return QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
    for (int32_t i = 0; i < count; ++i)
    {
        GcAchievementDescriptionRecord record = DescriptionRecordOf(*(*descriptions)[static_cast<size_t>(i)]);
        // The record is a local, so its address is good only until this iteration ends.
        InvokeGameCenterCallback("SetAchievementDescription", &record, i);
    }
    LoadDescriptionImages(descriptions);
}

void ReceiveAchievements(GKAchievementList achievements, NSErrorRef error)
{
    // An error or a null list gives a count of 0, so script still receives an array, an empty one,
    // and its request ends.
    const int32_t count = error == nullptr && achievements != nullptr ? static_cast<int32_t>(achievements->size()) : 0;
    if (error != nullptr)
        PrintConsole("Failed to load achievements %s\n", error->localizedDescription.c_str());
    ManagedArrayPtr records = NewManagedArray(ScriptingClassTable::Get().gcAchievementData, count);
    if (error == nullptr)
    {
        // Done only on success, so a failed load leaves an existing cache as it was.
        BuildAchievementCache(achievements);
        for (int32_t i = 0; i < count; ++i)
        {
            const GKAchievement& achievement = *(*achievements)[static_cast<size_t>(i)];
            PrintConsole("Nr %d: %s - %d - %.0f\n", i, achievement.identifier().c_str(), achievement.isCompleted() ? 1 : 0,
                         achievement.lastReportedDate());
            // Writes straight into the managed array's element, so no copy back is needed.
            FillAchievementRecord(achievement, GameCenterRecordAt<GcAchievementRecord>(records, i));
        }
    }
    InvokeGameCenterCallback("AchievementCallbackWrapper", records);
}

void QueueProgressResult(bool success) { QueueGameCenterCallback("ProgressCallbackWrapper", success ? 1 : 0); }

// Requires the cache to exist. Each path queues one result: at once when the progress is not new
// or GameKit throws, otherwise from the completion handler.
void ReportProgressWithCache(double progress, const std::string& identifier)
{
    // Looking up an unknown identifier inserts a null entry. The reference lets the branch below
    // store the new object in that same entry.
    GKAchievementRef& achievement = (*s_AchievementCache)[identifier];
    if (achievement != nullptr)
    {
        // With 50 cached, a report of 40 or 50 fails here without being sent, while 75 goes on.
        // Once 100 is cached, nothing more is sent.
        if (achievement->percentComplete() >= 100.0 || achievement->percentComplete() >= progress)
            return QueueProgressResult(false);
        achievement->setShowsCompletionBanner(s_ShowsCompletionBanner);
        achievement->setPercentComplete(progress);
    }
    else
    {
        // The player has no record of this achievement yet, so there is nothing to compare with
        // and even a progress of 0 is sent.
        achievement = std::make_shared<GKAchievement>(identifier);
        achievement->setPercentComplete(progress);
        achievement->setShowsCompletionBanner(s_ShowsCompletionBanner);
    }
    try
    {
        achievement->reportAchievementWithCompletionHandler([](NSErrorRef error) { QueueProgressResult(error == nullptr); });
    }
    catch (const NSException& exception)
    {
        // GameKit refused the report: it was not sent, so it did not succeed.
        PrintConsole("Reporting achievement progress raised %s: %s\n", exception.name.c_str(), exception.reason.c_str());
        QueueProgressResult(false);
    }
}
}

// When the GameKit class is absent nothing is requested and no callback follows; LoadAchievements
// behaves the same way.
void AchievementWrapper::LoadAchievementDescriptions()
{
    if (GetGKAchievementDescriptionClass() != nullptr)
        GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(ReceiveAchievementDescriptions);
}

void AchievementWrapper::LoadAchievements()
{
    if (GetGKAchievementClass() != nullptr)
        GKAchievement::loadAchievementsWithCompletionHandler(ReceiveAchievements);
}

void AchievementWrapper::ReportProgress(double progress, const std::string& identifier)
{
    // Checked before the class, since an existing cache is enough to compare and report.
    if (s_AchievementCache)
        return ReportProgressWithCache(progress, identifier);
    if (GetGKAchievementClass() == nullptr)
        return QueueProgressResult(false);
    // The identifier is captured by value because the caller's string may be gone when the handler
    // runs.
    GKAchievement::loadAchievementsWithCompletionHandler([progress, identifier](GKAchievementList achievements, NSErrorRef error) {
        // Without the player's achievements nothing can be compared: the report fails, and says so.
        if (error != nullptr)
            return QueueProgressResult(false);
        // Several reports can be waiting on loads at once. If the first has built the cache and
        // recorded 60, rebuilding it from the second's list would lose that value and let a lower
        // progress through.
        if (!s_AchievementCache)
            BuildAchievementCache(achievements);
        ReportProgressWithCache(progress, identifier);
    });
}

void AchievementWrapper::ResetAllAchievements()
{
    // Answers with 0, the same result as a failed reset, so script's request ends here too.
    if (GetGKAchievementClass() == nullptr)
        return QueueGameCenterCallback("TriggerResetAchievementCallback", 0);
    GKAchievement::resetAchievementsWithCompletionHandler(
        [](NSErrorRef error) { QueueGameCenterCallback("TriggerResetAchievementCallback", error == nullptr ? 1 : 0); });
}

void AchievementWrapper::SetShowsCompletionBanner(bool shows) { s_ShowsCompletionBanner = shows; }

void AchievementWrapper::ShowAchievementsUI() { GameCenterScreenOwner::Show(s_AchievementsScreenOwner, kAchievementsViewState); }

// Leaves the achievements screen's owner alone. A load still under way can build the cache again
// when it completes.
void AchievementWrapper::ResetForTests()
{
    s_AchievementCache.reset();
    s_ShowsCompletionBanner = false;
}
