#pragma once

namespace Game
{
// Declares the tap widgets (ActionButton, CaptionButton, MenuTile) in the game's script image.
void RegisterScreenWidgetClasses(const char* image);
}
