#pragma once
#include <cstdint>

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/TextCases.h"

// Earned when a person wins a game by exactly one shown point (values show divided by 1000).
// The two values are shared by every copy and kept until the per-game records are reset.
namespace Game
{
struct NarrowWinAchievement : BusAchievement
{
    // The texts it knows, by their case number.
    enum Event : int32_t
    {
        kFirstPlace,
        kSecondPlaceScore,
        kReset,
    };

    static constexpr int32_t kOneShownPoint = 1000;

    static inline TextCaseTable* cases = nullptr;
    static inline int32_t firstValue = 0;
    static inline int32_t secondValue = 0;

    void OnMessage(int32_t slot);
    void CheckMargin();
};

void RegisterNarrowWinAchievementClass(const char* image);
}
