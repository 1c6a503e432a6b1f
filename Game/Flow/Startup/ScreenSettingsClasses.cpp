/*
 * Registers the screen metrics first, then the game settings, in the given script image.
 */
#include "Game/Flow/Startup/ScreenSettingsClasses.h"

#include "Game/Flow/Startup/GameSettings.h"
#include "Game/Flow/Startup/ScreenMetrics.h"

namespace Game
{
void RegisterScreenSettingsClasses(const char* image)
{
    RegisterScreenMetricsClass(image);
    RegisterGameSettingsClasses(image);
}
}
