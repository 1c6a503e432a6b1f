#include "Game/Core/Lobby/ComputerPlayerStart.h"

#include "Game/Core/GameTexts.h"
#include "Game/Core/Lobby/LobbyState.h"
#include "Game/Core/PlaySwitches.h"
#include "Game/Flow/Bus/MessageDispatcher.h"

namespace Game::Lobby
{
namespace
{
// Long enough for the lobby to open its panels (3.7 s after its entry, 4.7 s in mode 11) and for
// them to come to rest on their join pages, where the seat-fill option takes them.
constexpr float kStartDelaySeconds = 6.5f;
}

void StartWithComputerPlayersWhenAsked()
{
    if (!PlaySwitches::ComputerPlayersAsked())
        return;
    MessageDispatcher::SendDelayed(LobbyState::kCommandChannel, GameText<ButtonClickText>(), -1, -1.0f, QuorlEngine::Vector3 {},
                                   kStartDelaySeconds);
}
}
