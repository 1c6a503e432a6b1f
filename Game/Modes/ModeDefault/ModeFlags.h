#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game::ModeDefault
{
// The family's static flags: modeFlag is true while the family's game is being played.
struct ModeFlags : VObject
{
    static inline bool modeFlag = false;
};
}
