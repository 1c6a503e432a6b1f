#pragma once
#include <cstdint>

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/TextCases.h"

// Earned when a person wins a game with a value above 99999 (100 shown points).
namespace Game
{
struct HighScoreWinAchievement : BusAchievement
{
    // The texts it knows, by their case number.
    enum Event : int32_t
    {
        kFirstPlace,
        kReset,
    };

    static constexpr int32_t kHighestPlainValue = 99999;

    static inline TextCaseTable* cases = nullptr;
    static inline int32_t bestValue = 0;

    void OnMessage(int32_t slot);
};

void RegisterHighScoreWinAchievementClass(const char* image);
}
