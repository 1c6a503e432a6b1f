/*
 * Registers the two flow states of the lobby by calling each one's own registration.
 */
#include "Game/Flow/Lobby/LobbyClasses.h"

#include "Game/Flow/Lobby/IntroState.h"
#include "Game/Flow/Lobby/LobbyState.h"

namespace Game
{
void RegisterLobbyClasses(const char* image)
{
    RegisterIntroStateClass(image);
    RegisterLobbyStateClass(image);
}
}
