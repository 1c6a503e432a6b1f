/*
 * Hands one script image to the register function of the bus achievement base and then to those of
 * the six achievements derived from it.
 */
#include "Game/Flow/Achievements/AchievementClasses.h"

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Achievements/HighScoreWinAchievement.h"
#include "Game/Flow/Achievements/MarkedWinAchievement.h"
#include "Game/Flow/Achievements/NarrowWinAchievement.h"
#include "Game/Flow/Achievements/SoloModeWinAchievement.h"
#include "Game/Flow/Achievements/SoloThemeWinAchievement.h"
#include "Game/Flow/Achievements/TwoPlayerAchievement.h"

namespace Game
{
void RegisterAchievementClasses(const char* image)
{
    // Goes ahead of the other calls, whose classes all name BusAchievement as their base; those
    // six do not refer to one another.
    RegisterBusAchievementClass(image);
    RegisterTwoPlayerAchievementClass(image);
    RegisterMarkedWinAchievementClass(image);
    RegisterNarrowWinAchievementClass(image);
    RegisterSoloModeWinAchievementClass(image);
    RegisterSoloThemeWinAchievementClass(image);
    RegisterHighScoreWinAchievementClass(image);
}
}
