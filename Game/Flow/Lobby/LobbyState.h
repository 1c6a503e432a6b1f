#pragma once
#include <cstdint>

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObject.h"

// The flow state in which the players gather before a match: each joins by tapping the panel in
// front of them, the modifiers are switched, and the start button begins the match once enough
// players take part (two, or one when the empty seats are filled automatically). The back marker
// (absent in mode 15) returns to the menu, the info marker opens the mode's information. While it
// runs it takes its commands from channels 4 and 5; an action button sends its command on both,
// so the back and info commands act once through `leaving` and the info marker's enabled flag.
// A player's panel page is 1 out, 2 joined by a tap, 3 an automatically filled seat.
namespace QuorlEngine
{
struct AudioClip;
}

namespace Game
{
struct ActionButton;
struct ButtonWidget;
struct GameState;
struct ICharacter;
struct InfoPopup;
struct OptionPanel;
struct PlayerPanel;

struct LobbyState : VObject
{
    static constexpr int32_t kModeChannel = 3;
    static constexpr int32_t kCommandChannel = 4;
    static constexpr int32_t kSecondCommandChannel = 5;
    static constexpr float kHintOffSeconds = 7.0f;

    GameState* owner;
    ActionButton* backMarker;
    ActionButton* infoMarker;
    // Shown while a match can start.
    ButtonWidget* startButton;
    // The card with the current mode's information: opened by the info marker (and on the first
    // visit of a lobby), closed by a tap on it or the back key, which posts the info-closed command.
    InfoPopup* infoCard;
    // The three option toggles, shown once someone has joined and the menu has been seen.
    OptionPanel* modifierSwitches;
    bool leaving;
    bool optionsDirty;
    bool hintVisible;
    // Game-clock seconds at which the panels' hint next switches.
    float nextHintTime;
    // The back key's action on the back marker, kept to remove it again.
    VDelegate* backKeyAction;

    // The fifteen command texts, built on the first command.
    static inline TextCaseTable* commandCases = nullptr;

    static LobbyState* New();

    void Enter(VObject* enteringOwner);
    void Execute();
    void Exit();
    void OnMessage(int32_t slot);

    void ShowBackMarker(float delay);
    void HideBackMarker(float delay);
    void RegisterBackKey();
    void UnregisterBackKey();
    void ShowInfoMarker(float delay);
    void HideInfoMarker(float delay);
    void HideInfoMarkerNow();
    void ShowInfoMarkerSoon();
    void ReleaseMarkers();
    void SendInfoCommand(float delay);
    void UpdateStartButton();
    void ApplyOptionToggles();
    bool AnyPanelPastJoinPage();
    void DisposeModifierSwitches();
    void DisposeInfoCard();

    // The commands.
    void ModifierTwoOff();
    void ModifierTwoOn();
    void ModifierOneOn();
    void ModifierOneOff();
    void ModifierThreeOn();
    void ModifierThreeOff();
    void Start();
    void ShowInfo();
    void Back();
    void InfoClosed();
    void FillEmptySeats(int32_t messageId);
    void PanelTapped(int32_t playerIndex);
    void SetStyleOne();
    void SetStyleTwo();
    void OpenPanels();

    // Joining and leaving.
    void TogglePlayer(int32_t index, bool withSound);
    void JoinPlayer(int32_t index, bool withSound);
    void LeavePlayer(int32_t index, bool withSound);
    void RemoveAutoPlayers();
    // Further seat operations of the lobby that no command runs.
    void CyclePanel(int32_t index);
    static void ReseatPlayer(int32_t index);
    void AddAutoPlayer(int32_t index);
    void CheckSpawnedPlayers();

private:
    ActionButton* NewMarker(int32_t frame, VString* command, float side);
    void ShowHint();
    void LogExit();
    void HideHint();
    void RunCommand(int32_t command, int32_t messageId, int32_t intArg);
    void SetStyle(int32_t style);
};

// The lobby's helpers shared by its state and commands.
namespace Lobby
{
bool ModifierEnabled(int32_t index);
// How many players take part: the joined players (pages 2 and 3).
int32_t PlayersTakingPart();
ICharacter* Player(int32_t index);
// The player's panel page (1 out, 2 joined, 3 filled).
int32_t PanelPage(ICharacter* player);
// Moves the player's panel to the page; false when the panel refuses while it is changing.
bool ShowPanelPage(ICharacter* player, int32_t page);
// The player's panel; null for none, the invalid-cast failure for an object of another class.
PlayerPanel* PanelOf(ICharacter* player);
// The action on every player's panel, from the last slot to the first.
void ForEveryPanelFromLast(void (*action)(PlayerPanel*));
void PlayAtFullVolume(QuorlEngine::AudioClip* clip);
// flipClipA or flipClipB, by the sign of a random number in (-1, 1).
void PlayFlipClip();
// The centre piece brightens, unless the device has little memory.
void BrightenCentrePiece();
void SpawnJoinEffect(ICharacter* player);
// One of the game state's player actions, for GameState::ForEachPlayer.
template<void (*Run)(ICharacter*)>
PlayerAction* Action()
{
    return Vaxo::Bind<PlayerAction, Run>(nullptr);
}
}

void RegisterLobbyStateClass(const char* image);
}
