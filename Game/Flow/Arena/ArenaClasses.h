#pragma once

// Declares the arena's classes (the tuning presets, the world object) in the game's script image.
namespace Game
{
void RegisterArenaClasses(const char* image);
}
