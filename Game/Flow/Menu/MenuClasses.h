#pragma once

namespace Game
{
// Declares the menu's classes (the scene root, its tables and screens) in the game's script image.
void RegisterMenuClasses(const char* image);
}
