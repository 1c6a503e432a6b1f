#pragma once

namespace Game
{
// The generic helpers' script classes: the cyclic list's generic definition and the named event hub.
void RegisterUtilClasses(const char* image);
}
