#pragma once

// Declares the modifier interface and the four game modifiers in the game's script image.
namespace Game
{
void RegisterGameModifierClasses(const char* image);
}
