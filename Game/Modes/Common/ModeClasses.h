#pragma once

// Declares the game modes' classes in the game's script image: the results stand-in and, for
// each of the six families, its director, lead-in controller and playing state.
namespace Game
{
void RegisterModeClasses(const char* image);
}
