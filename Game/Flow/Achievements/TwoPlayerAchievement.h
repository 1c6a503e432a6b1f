#pragma once
#include <cstdint>

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/TextCases.h"

// Earned when a game ends with exactly two people among the players (any number of computer
// players beside them).
namespace Game
{
struct TwoPlayerAchievement : BusAchievement
{
    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) int32_t target = 2;
    static inline TextCaseTable* cases = nullptr;

    void OnMessage(int32_t slot);
};

void RegisterTwoPlayerAchievementClass(const char* image);
}
