#pragma once
#include <cstdint>

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/TextCases.h"

// Earned when the one person among the players wins a game of the achievement's mode.
namespace Game
{
struct SoloModeWinAchievement : BusAchievement
{
    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) int32_t requiredMode;
    static inline TextCaseTable* cases = nullptr;

    void OnMessage(int32_t slot);
};

void RegisterSoloModeWinAchievementClass(const char* image);
}
