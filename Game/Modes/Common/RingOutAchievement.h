#pragma once
#include <cstdint>

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/TextCases.h"

// Earned the first time a character is rung out of the arena: the character announces each
// ring-out on the achievement channel.
namespace Game
{
struct RingOutAchievement : BusAchievement
{
    static inline TextCaseTable* cases = nullptr;

    void OnMessage(int32_t slot);
};

void RegisterRingOutAchievementClass(const char* image);
}
