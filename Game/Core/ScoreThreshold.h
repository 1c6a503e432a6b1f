#pragma once
#include <cstdint>

#include "Game/Core/ICharacter.h"
#include "Platform/Vaxo/VaxoObject.h"

// A score bound the rankings test players against: at least the bound, positive and at least the
// bound, or above it. Scores are thousandths of a displayed point.
namespace Game
{
struct ScoreThreshold : VObject
{
    int32_t threshold;

    static ScoreThreshold* New(int32_t threshold);

    bool ScoreAtLeast(ICharacter* player) { return player->GetScore() >= threshold; }
    bool PositiveScoreAtLeast(ICharacter* player) { return player->GetScore() > 0 && player->GetScore() >= threshold; }
    bool ScoreAbove(ICharacter* player) { return player->GetScore() > threshold; }
};

void RegisterScoreThresholdClass(const char* image);
}
