#pragma once

// Declares the match's classes in the game's script image: the game modifiers, the mode set-up
// and the camera rig (before the game state, whose fields hold them).
namespace Game
{
void RegisterMatchClasses(const char* image);
}
