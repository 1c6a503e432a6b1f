/*
 * Registers the lobby's two state classes with one image, intro state first.
 */
#include "Game/Core/Lobby/LobbyClasses.h"

#include "Game/Core/Lobby/IntroState.h"
#include "Game/Core/Lobby/LobbyState.h"

namespace Game
{
void RegisterLobbyClasses(const char* image)
{
    RegisterIntroStateClass(image);
    RegisterLobbyStateClass(image);
}
}
