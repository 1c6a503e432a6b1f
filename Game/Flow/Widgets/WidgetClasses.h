#pragma once

// Declares the flow's small utility classes in the game's script image.
namespace Game
{
void RegisterWidgetClasses(const char* image);
}
