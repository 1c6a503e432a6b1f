#pragma once
#include <cstdint>

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/TextCases.h"

// Earned when the one person among the players wins a game in the achievement's arena theme.
namespace Game
{
struct SoloThemeWinAchievement : BusAchievement
{
    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) int32_t requiredTheme;
    static inline TextCaseTable* cases = nullptr;

    void OnMessage(int32_t slot);
};

void RegisterSoloThemeWinAchievementClass(const char* image);
}
