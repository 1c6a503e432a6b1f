#pragma once

// Declares the arena's classes (the tuning presets, the world object, the effect placer) in the game's script image.
namespace Game
{
void RegisterArenaClasses(const char* image);
}
