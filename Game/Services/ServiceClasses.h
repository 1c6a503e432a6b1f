#pragma once

namespace Game
{
// The game services' script classes: save data, back key, analytics, command relay and
// data-folder cleaner.
void RegisterServiceClasses(const char* image);
}
