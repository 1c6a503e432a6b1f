#pragma once
#include <string>

// Achievements on GameKit: the descriptions with their images, the local player's achievements,
// progress reports through a cache of GameKit's achievement objects, reset, the completion banner
// and the achievements screen.
namespace AchievementWrapper
{
void LoadAchievementDescriptions();
void LoadAchievements();
// Sends the progress when it is new (higher than the cached value and the achievement is not
// complete); every report ends with one queued ProgressCallbackWrapper.
void ReportProgress(double progress, const std::string& identifier);
void ResetAllAchievements();
void SetShowsCompletionBanner(bool shows);
// Opens the achievements screen, made the first time; it stays until the player closes it.
void ShowAchievementsUI();

// Forgets the cache and the banner flag (tests that change the service).
void ResetForTests();
}
