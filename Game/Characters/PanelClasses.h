#pragma once

namespace Game
{
// Declares the player panel and the graphics-free panel stub in the game's script image.
void RegisterPanelClasses(const char* image);
}
