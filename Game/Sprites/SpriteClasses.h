#pragma once

// Declares the 2D framework's classes in the game's script image.
namespace Game
{
void RegisterSpriteClasses(const char* image);
}
