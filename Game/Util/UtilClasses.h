#pragma once

namespace Game
{
// The generic helpers' script classes (the cyclic list's generic definition, the named event hub)
// and the save files'.
void RegisterUtilClasses(const char* image);
}
