#include "Game/Core/CatchClock.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Game/Flow/Menu/PrefabSpawner.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/Message.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Flow/Lobby/LobbyState.h"
#include "Game/Flow/Menu/AchievementCenter.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Characters/PlayerPanel.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/Transform.h"

// The game-state commands of channels 3 and 9 (menu, mode set-up and start, the music focus, the
// bubbles, the world sprites and the props) and the menu's hook in the game state's two steps.
namespace Game
{
namespace
{
// Case numbers, in the order of the texts given to TextCase below; two texts move the focus, with
// the world object: its catch gives it to the catcher, a push of its carrier off the arena to the
// pusher. A carrier that falls off by itself clears the focus: the object drops to a free spot.
enum GameCommand : int32_t
{
    kOpenMenu,
    kSetUpMode,
    kStartMode,
    kMarkFocus,
    kFocusPlayer,
    kTakeFocus,
    kReleaseFocus,
    kClearFocus,
    kRemoveBubble,
    kFreeWorldSprite,
    kWorldObjectCue,
    kRestoreFocusLayer,
    kShowProps,
};

constexpr int32_t kFlowObjectMode = 5;
constexpr int32_t kSpawnPrefabMode = 11;
constexpr int32_t kMenuChannel = 3;
constexpr float kMarkedBubbleAlpha = 0.3f;
constexpr float kMarkedPeriodicInterval = 0.8f;

int32_t CommandOf(VString* text)
{
    return TextCase<When<kOpenMenu, GameQuitText>,
                    When<kSetUpMode, GameBackText>,
                    When<kStartMode, StartModeText>,
                    When<kMarkFocus, MarkFocusText>,
                    When<kFocusPlayer, CarrierPushedText>,
                    When<kTakeFocus, WorldObjectCaughtText>,
                    When<kReleaseFocus, ReleaseFocusText>,
                    When<kClearFocus, CarrierFellText>,
                    When<kRemoveBubble, RemoveBubbleText>,
                    When<kFreeWorldSprite, EffectExpiredText>,
                    When<kWorldObjectCue, WorldObjectCueText>,
                    When<kRestoreFocusLayer, RestoreFocusLayerText>,
                    When<kShowProps, ShowPropsText>>(
        GameState::commandCases, text);
}

void ClearFocusedFlags()
{
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(GameState::focused); ++slot)
        Vaxo::ArrayAt<bool>(GameState::focused, slot) = false;
}

// The mode's own object: mode 5's flow object comes from the prefab spawner; mode 11's spawn
// prefab is made where its own transform stands.
void SpawnModeObject()
{
    if (GameState::spawner != nullptr)
        GameState::spawner->Clear();
    if (GameState::mode == kFlowObjectMode)
    {
        if (GameState::spawner != nullptr)
            GameState::spawner->Spawn(GameState::flowObjectPrefab);
    }
    else if (GameState::mode == kSpawnPrefabMode)
    {
        QuorlEngine::Transform* at = GameState::spawnPrefab->get_transform();
        QuorlEngine::Object::Instantiate(GameState::spawnPrefab, at->get_position(), at->get_rotation());
    }
}

void SetUpMode()
{
    GameState::IntroduceProps();
    SpawnModeObject();
    ClearFocusedFlags();
    GameState::ResetAllPanels();
    GameState::ApplyArenaTextures();
    GameState::ChangeFlowState(reinterpret_cast<VObject*>(GameState::lobbyState), "LobbyState");
    GameState::modeSetup->ApplyModeTuning();
    GameAudio::StopChannel(GameText<MusicChannelName>());
    GameState::ApplyModifiers();
    GameState::LayoutWorld();
}

void StartMode()
{
    VString* key = GameText<ModeStartedKey>();
    if (QuorlEngine::PlayerPrefs::GetInt(key) != 1)
        QuorlEngine::PlayerPrefs::SetInt(key, 1);
    // The lobby is left for the current mode's scene, its director.
    GameState::ChangeFlowState(GameState::GetCurrentModeScene(), "the mode's scene");
}

void MarkFocus(int32_t slot)
{
    GameState::bubbleLevel = 0;
    GameState::bubbleAlpha = kMarkedBubbleAlpha;
    GameState::periodicInterval = kMarkedPeriodicInterval;
    Vaxo::ArrayAt<bool>(GameState::focused, slot) = true;
    GameState::focusTime = GameState::elapsedTime;
}

void ClearFocus()
{
    GameState::focusPlayer = -1;
    GameState::lastPlayer = -1;
    if (WorldObject* object = GameState::worldObject; object != nullptr)
    {
        object->SetHolder(WorldObject::kNobody);
        object->Drop();
        object->Relocate();
        CatchClock::MarkFree();
    }
}

// Each joined player's panel button disarms while its panel shows page two or four, and switches
// its computer player off otherwise.
void OpenMenu()
{
    GameState::ResetAllPanels();
    GameState::RestoreJoinedPanels();
    // The panels come back whole before the menu's frames put them on their first page (a menu
    // of its own has no player slots).
    if (GameState::players != nullptr)
        for (int32_t slot = 0; slot < GameTuning::playerCount; ++slot)
            GameState::RestorePanelAction(GameState::PlayerAt(slot));
    GameState::NewMatch();
    GameState::LayoutWorld();
    GameAudio::StopChannel(GameText<MusicChannelName>());
    GameAudio::StopChannel(GameText<LoopChannelName>());
    GameState::menuOpen = true;
    // Registered within this delivery, the scene root then takes the same text as its menu action.
    // A game state started without the screen camera has no scene root.
    if (SceneRoot* root = GameState::menuScreen)
    {
        root->LateUpdate();
        root->Init();
        root->Update();
    }
    MessageDispatcher::Send(kMenuChannel, GameText<ButtonsResetText>());
    GameState::flowMachine->ChangeState(nullptr);
    AchievementCenter::Authenticate();
}
}

void GameState::ChangeFlowState(VObject* state, const char* name)
{
    QuorlEngine::Debug::Log(Vaxo::Format(GameText<FlowStateLogFormatText>(), Vaxo::NewStringUtf8(name)));
    flowMachine->ChangeState(state);
}

void GameState::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    const int32_t argument = message.intArg;
    const int32_t command = CommandOf(message.text);
    if (command >= 0)
        QuorlEngine::Debug::Log(Vaxo::Format(GameText<GameCommandLogFormatText>(), message.text));
    switch (command)
    {
        case kOpenMenu: RunMenu(kOpenMenuPhase); break;
        case kSetUpMode: SetUpMode(); break;
        case kStartMode: StartMode(); break;
        case kMarkFocus: MarkFocus(argument); break;
        case kFocusPlayer: SetFocusPlayer(argument); break;
        case kTakeFocus:
            CatchClock::LogCatch(argument);
            SetFocusPlayer(argument);
            break;
        case kReleaseFocus: ReleaseFocus(); break;
        case kClearFocus: ClearFocus(); break;
        case kRemoveBubble: overlayBatch->RemoveQuad(argument); break;
        case kFreeWorldSprite: worldSprites->FreeSprite(argument); break;
        case kWorldObjectCue:
            if (worldObject != nullptr)
                worldObject->Cue();
            break;
        case kRestoreFocusLayer: RestoreFocusLayer(argument); break;
        case kShowProps: ShowProps(); break;
        default: break;
    }
}

void GameState::RunMenu(int32_t phase)
{
    switch (phase)
    {
        case kOpenMenuPhase: OpenMenu(); break;
        case kMenuWorldStepPhase:
            if (menuOpen && menuScreen != nullptr)
                menuScreen->LateUpdate();
            break;
        case kMenuGameStepPhase:
            if (menuOpen)
                TickMenu();
            break;
        default: break;
    }
}

// While the menu is open nobody is on the field and every panel shows its first page. A menu
// run without the match's player slots (a menu of its own) has no players to take off.
void GameState::TickMenu()
{
    if (menuScreen != nullptr)
        menuScreen->Update();
    if (players == nullptr)
        return;
    RemovePlayers();
    for (int32_t slot = 0; slot < players->length; ++slot)
        if (ICharacter* player = PlayerAt(slot))
            if (PlayerPanel* panel = PlayerPanel::Of(player->GetPanel()))
                panel->SetPage(0, false);
}
}
