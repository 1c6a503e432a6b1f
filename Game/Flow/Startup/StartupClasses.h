#pragma once

namespace Game
{
// Declares the start-up folder's classes in the game's script image: the screen metrics, the
// game settings, the start-up component, the scene loader and the small scene behaviours.
void RegisterStartupClasses(const char* image);
}
