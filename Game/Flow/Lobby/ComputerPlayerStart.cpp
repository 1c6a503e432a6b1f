#include "Game/Flow/Lobby/ComputerPlayerStart.h"

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Lobby/LobbyState.h"
#include "Game/Flow/Lobby/PlaySwitches.h"
#include "Game/Flow/Bus/MessageDispatcher.h"

namespace Game::Lobby
{
namespace
{
// After the panels open: long enough for them and the start button to come in, as a person would wait.
constexpr float kStartDelayAfterPanels = 2.0f;
}

void StartWithComputerPlayersWhenAsked(float panelsDelay)
{
    if (!PlaySwitches::ComputerPlayersAsked())
        return;
    MessageDispatcher::SendDelayed(LobbyState::kCommandChannel, GameText<ButtonClickText>(), -1, -1.0f, QuorlEngine::Vector3 {},
                                   panelsDelay + kStartDelayAfterPanels);
}
}
