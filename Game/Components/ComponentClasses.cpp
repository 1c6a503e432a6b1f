#include "Game/Components/ComponentClasses.h"

#include "Game/Components/AppFocusWatcher.h"
#include "Game/Components/GameAchievement.h"

namespace Game
{
void RegisterComponentClasses(const char* image)
{
    RegisterAppFocusWatcherClass(image);
    RegisterGameAchievementClass(image);
}
}
