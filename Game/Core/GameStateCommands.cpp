#include "Game/Core/GameState.h"
#include "Game/Core/GameTexts.h"
#include "Game/Core/Lobby/LobbyState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"

// The game-state commands of channels 3 and 9: the mode's set-up (into the lobby), the menu and
// the start of the chosen mode. Each command it runs and each flow state it enters is logged.
namespace Game
{
namespace
{
enum GameCommand : int32_t
{
    kSetUpMode,
    kOpenMenu,
    kStartMode,
};

void LogCommand(VString* text) { QuorlEngine::Debug::Log(Vaxo::Format(GameText<GameCommandLogFormatText>(), text)); }
}

void GameState::ChangeFlowState(VObject* state, const char* name)
{
    QuorlEngine::Debug::Log(Vaxo::Format(GameText<FlowStateLogFormatText>(), Vaxo::NewStringUtf8(name)));
    flowMachine->ChangeState(state);
}

void GameState::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    const int32_t command = TextCase<GameBackText, GameQuitText, StartModeText>(commandCases, message.text);
    if (command < 0)
        return;
    LogCommand(message.text);
    switch (command)
    {
        case kSetUpMode:
            // The mode's tuning and the match reset run first once the mode set-up exists.
            ChangeFlowState(lobbyState, "LobbyState");
            break;
        case kOpenMenu:
            // The menu's scene root opens here once it exists.
            menuOpen = true;
            break;
        case kStartMode:
            // The mode's scene becomes the flow state once the mode directors exist; until then
            // the lobby is only left.
            ChangeFlowState(nullptr, "none (the mode's scene)");
            break;
    }
}
}
