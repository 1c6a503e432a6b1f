#pragma once

// Declares the six families' ModeFlags classes in the game's script image.
namespace Game
{
void RegisterModeFlagsClasses(const char* image);
}
