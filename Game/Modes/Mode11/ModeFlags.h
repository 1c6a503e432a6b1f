#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game::Mode11
{
// The family's static flags: modeFlag is true while the family's game is being played.
struct ModeFlags : VObject
{
    static inline bool modeFlag = false;
    // Scales the drag on the arena target; the game state's device tuning may set it anew.
    static inline float dragMultiplier = 2.7f;
};
}
