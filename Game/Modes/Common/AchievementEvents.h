#pragma once
#include "Platform/Vaxo/VaxoList.h"

// The achievement messages of a finished match (a static class), sent on channel 14 for the
// achievement listeners: the winner's player index, then the runner-up's score.
namespace Game
{
struct AchievementEvents : VObject
{
    // A ranking of one player has no runner-up: only the winner is told.
    static void ReportRanking(VList<int32_t>* ranking);
};

void RegisterAchievementEventsClass(const char* image);
}
