#pragma once

namespace Game
{
// Declares the menu's full-screen pages, their buttons and menu items, and the small stand-alone
// game classes in the game's script image, after the menu's scene root they build on.
void RegisterScreenClasses(const char* image);
}
