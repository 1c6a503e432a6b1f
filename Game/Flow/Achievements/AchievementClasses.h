#pragma once

namespace Game
{
// The achievements that the game flow decides: the two-player one and the win achievements.
void RegisterAchievementClasses(const char* image);
}
