#pragma once

// Declares the tween engine's classes in the game's script image.
namespace Game
{
void RegisterTweenClasses(const char* image);
}
