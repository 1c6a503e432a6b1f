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
    static constexpr int32_t kDefaultTheme = 0;

    static inline TextCaseTable* cases = nullptr;

    void OnMessage(int32_t slot);
    // The arena's current theme: the default theme until the arena themes are in the game.
    static int32_t CurrentTheme() { return kDefaultTheme; }
};

void RegisterSoloThemeWinAchievementClass(const char* image);
}
