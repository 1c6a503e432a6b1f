#pragma once
#include <cstdint>

#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/TextCases.h"

// Earned when a person wins a game who wore the enlarged mark when the game started.
namespace Game
{
struct MarkedWinAchievement : BusAchievement
{
    VArrayOf<int32_t>* candidates;
    int32_t winnerIndex;
    // The texts it knows, by their case number.
    enum Event : int32_t
    {
        kGameStarted,
        kFirstPlace,
        kReset,
    };

    static inline TextCaseTable* cases = nullptr;

    void Init();
    void OnMessage(int32_t slot);

private:
    static bool Contains(VArrayOf<int32_t>* values, int32_t value);
    // The player indices of the people who wear the enlarged mark, in slot order.
    static VArrayOf<int32_t>* MarkedPeople();
};

void RegisterMarkedWinAchievementClass(const char* image);
}
