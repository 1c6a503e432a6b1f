#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// The mode set-up before every match: the tuning table for the selected mode and arena theme, the
// mode's arena textures and a reset of the match bookkeeping. The object holds nothing; the game
// state keeps one in modeSetup and every caller reaches the set-up through it.
namespace Game
{
struct ModeSetup : VObject
{
    static ModeSetup* New();

    // Defaults, the mode's values, the theme's overrides, the arena textures, a reset keeping the
    // joined lists.
    void ApplyModeTuning();
};

// The round lengths and values of one mode (modes outside the menu's entries change nothing).
void ApplyModeValues(int32_t mode);
// Theme 3's heavy, slippery tuning and theme 2's lack of drag; other themes change nothing.
void ApplyThemeOverrides(int32_t theme);
// Which of the seven texture pairs the arena and the world object show: theme 2 always pair 6.
int32_t ArenaTexturePair(int32_t mode, int32_t theme);

void RegisterModeSetupClass(const char* image);
}
