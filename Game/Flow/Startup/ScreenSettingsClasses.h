#pragma once

namespace Game
{
// Declares the screen metrics and the game settings in the game's script image.
void RegisterScreenSettingsClasses(const char* image);
}
