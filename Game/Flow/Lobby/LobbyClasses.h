#pragma once

namespace Game
{
// Declares the lobby's flow states (the lobby and the intro state) in the game's script image.
void RegisterLobbyClasses(const char* image);
}
