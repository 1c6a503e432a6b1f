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

// The fields the game's bundle stores for this script, in their stored order (after its bases'):
// the registration declares them from this list and the stored-field test reads it, so their order,
// part of the stored format, stands in this one place.
#define SOLO_MODE_WIN_ACHIEVEMENT_STORED_FIELDS(run) run(::Game::SoloModeWinAchievement, requiredMode)

void RegisterSoloModeWinAchievementClass(const char* image);
}
