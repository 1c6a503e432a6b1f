#pragma once

namespace Game
{
// Declares the menu's full-screen pages and their buttons in the game's script image, after the
// menu's scene root they belong to.
void RegisterMenuScreenClasses(const char* image);
}
