/*
 * Carries out the lobby's commands: OnMessage turns a message's text into a command number and
 * RunCommand calls the method for it. A seat is described in several places at once, namely the
 * page of its panel, the player's seat state and the joinedPlayers list, so joining and leaving
 * change them together. A panel tap runs through PanelTapped and TogglePlayer to JoinPlayer or
 * LeavePlayer. Start and Back set `leaving`, after which taps and Back are ignored and Start posts
 * no second mode message, and both hand over to the mode channel with a delayed message.
 */
#include "Game/Characters/Character.h"
#include "Game/Core/ICharacter.h"
#include "Game/Core/IPanelButton.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Lobby/LobbyState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Services/GameSettings.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Flow/Widgets/OptionPanel.h"
#include "Game/Flow/Widgets/StoredFlag.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Modes/Common/InfoPopup.h"
#include "Game/Flow/Widgets/ActionButton.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Random.h"

// The lobby's fifteen commands (channels 4 and 5) and the players' joining and leaving.
namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// Panel pages, which double as seat states: 1 is the join page of an empty seat, 2 a seat joined
// by a tap, 3 a seat filled automatically. Page 0 is a panel still folded.
constexpr int32_t kOutPage = 1;
constexpr int32_t kJoinedPage = 2;
constexpr int32_t kFilledPage = 3;
constexpr float kStartDelay = 0.3f;
constexpr float kFilledStartDelay = 1.3f;
constexpr float kLobbyMenuDelay = 0.6f;
constexpr float kJoinEffectLifetime = 0.9f;
constexpr Vector3 kJoinEffectLift {0.0f, 1.25f, 0.0f};
constexpr float kMarkerOutSeconds = 0.1f;
constexpr int32_t kMarkerOutEasing = 3;

// Cases for TextCase, running from 0 to 14; each needs an entry in both the list in OnMessage and
// the switch in RunCommand to have an effect.
enum LobbyCommand : int32_t
{
    kModifierTwoOff,
    kModifierTwoOn,
    kModifierOneOn,
    kModifierOneOff,
    kModifierThreeOn,
    kModifierThreeOff,
    kStart,
    kShowInfo,
    kBack,
    kInfoClosed,
    kFillSeats,
    kPanelTap,
    kStyleOne,
    kStyleTwo,
    kOpenPanels,
};

void LogSeat(const char* format, int32_t index)
{
    QuorlEngine::Debug::Log(Vaxo::Format(Vaxo::NewStringUtf8(format), index));
}

void ShrinkMarkerAway(ActionButton* marker)
{
    if (marker == nullptr)
        return;
    Vaxo::Static<&GameState::screenSprites>()->AddTween(marker->spriteId, static_cast<int32_t>(SpriteTweenKind::Scale), kMarkerOutEasing,
                                       Vector3 {1.1f, 1.1f, 1.1f}, Vector3 {}, kMarkerOutSeconds, 0.0f);
}

// Seats the player at the corner of its slot, facing the centre.
void Seat(ICharacter* player) { GameState::PlaceAtCorner(player->GetPlayerIndex()); }

// A panel opened on its join page takes taps from then on.
void OpenJoinPage(ICharacter* player)
{
    // Arming needs both an accepted page change and a real panel, because ShowPanelPage also
    // answers true when there is none. The score is set to 0 whether or not the page changed.
    PlayerPanel* panel = Lobby::PanelOf(player);
    if (Lobby::ShowPanelPage(player, kOutPage) && panel != nullptr)
        panel->Arm();
    player->SetScore(0);
}

// The first lobby shows the mode information before the panels ever open: the panels still
// folded open once the information is closed.
void OpenFoldedPanels()
{
    // Panels already on another page are left alone, so players who joined before the information
    // was opened keep their seats and scores.
    for (int32_t index = 0; index < GameTuning::playerCount; ++index)
    {
        ICharacter* player = Lobby::Player(index);
        PlayerPanel* panel = player != nullptr ? Lobby::PanelOf(player) : nullptr;
        if (panel != nullptr && panel->page == 0)
            OpenJoinPage(player);
    }
}
}

namespace Lobby
{
// Reads the flag the game state holds now. The switch commands only store a setting, so right
// after one this still gives the old value until the options are applied.
bool ModifierEnabled(int32_t index) { return Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), index); }

// Filled seats count too, as FillEmptySeats adds them to the same list.
int32_t PlayersTakingPart() { return Vaxo::Static<&GameState::joinedPlayers>()->get_Count(); }

// Null where the player does not exist yet. TogglePlayer and the loops check for that; JoinPlayer,
// LeavePlayer, CyclePanel, ReseatPlayer and AddAutoPlayer rely on a player being there.
ICharacter* Player(int32_t index) { return Vaxo::ArrayAt<ICharacter*>(Vaxo::Static<&GameState::players>(), index); }

// A player without a panel (a world without the screen layer) answers with its seat state, which
// the lobby sets to the page with every page change, and accepts every page change.
int32_t PanelPage(ICharacter* player)
{
    PlayerPanel* panel = PanelOf(player);
    return panel != nullptr ? panel->page : player->GetSeatState();
}

bool ShowPanelPage(ICharacter* player, int32_t page)
{
    PlayerPanel* panel = PanelOf(player);
    return panel == nullptr || panel->ShowPage(page);
}

PlayerPanel* PanelOf(ICharacter* player) { return PlayerPanel::CastFrom(player->GetPanel()); }

// The action is a plain function pointer, so a lambda passed here cannot capture anything. Slots
// without a player or panel are skipped.
void ForEveryPanelFromLast(void (*action)(PlayerPanel*))
{
    for (int32_t index = GameTuning::playerCount - 1; index >= 0; --index)
        if (ICharacter* player = Player(index))
            if (PlayerPanel* panel = PanelOf(player))
                action(panel);
}

void PlayAtFullVolume(QuorlEngine::AudioClip* clip) { GameAudio::PlayClip(clip, 1.0f); }

// The sign of a draw between -1 and 1 picks the clip, about half each: -0.3 plays clip A, 0.4 clip
// B.
void PlayFlipClip() { PlayAtFullVolume(QuorlEngine::Random::Range(-1.0f, 1.0f) < 0.0f ? Vaxo::Static<&GameState::flipClipA>() : Vaxo::Static<&GameState::flipClipB>()); }

void BrightenCentrePiece()
{
    if (!GameTuning::lowMemoryDevice && Vaxo::Static<&GameState::centrePiece>() != nullptr)
        Vaxo::Static<&GameState::centrePiece>()->TweenTo(1.0f, 0.5f);
}

void SpawnJoinEffect(ICharacter* player)
{
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), player->GetPosition() + kJoinEffectLift, kJoinEffectLifetime);
}
}

void LobbyState::OnMessage(int32_t slot)
{
    const Message message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    if (message.text == nullptr)
        return;
    // A text outside this list gives -1, which RunCommand ignores.
    const int32_t command =
        TextCase<When<kModifierTwoOff, ToggleOptionTwoOffText>,
                 When<kModifierTwoOn, ToggleOptionTwoOnText>,
                 When<kModifierOneOn, ToggleOptionOneOnText>,
                 When<kModifierOneOff, ToggleOptionOneOffText>,
                 When<kModifierThreeOn, ToggleOptionThreeOnText>,
                 When<kModifierThreeOff, ToggleOptionThreeOffText>,
                 When<kStart, ButtonClickText>,
                 When<kShowInfo, LobbyInfoText>,
                 When<kBack, LobbyBackText>,
                 When<kInfoClosed, PopupCloseText>,
                 When<kFillSeats, LobbyAutoFillText>,
                 When<kPanelTap, PanelTapText>,
                 When<kStyleOne, LobbyStyleOneText>,
                 When<kStyleTwo, LobbyStyleTwoText>,
                 When<kOpenPanels, LobbyOpenPanelsText>>(commandCases, message.text);
    RunCommand(command, message.id, message.intArg);
}

// Only filling looks at the channel, and only a panel tap at the int, which is the player's index.
void LobbyState::RunCommand(int32_t command, int32_t messageId, int32_t intArg)
{
    switch (command)
    {
        case kModifierTwoOff: ModifierTwoOff(); break;
        case kModifierTwoOn: ModifierTwoOn(); break;
        case kModifierOneOn: ModifierOneOn(); break;
        case kModifierOneOff: ModifierOneOff(); break;
        case kModifierThreeOn: ModifierThreeOn(); break;
        case kModifierThreeOff: ModifierThreeOff(); break;
        case kStart: Start(); break;
        case kShowInfo: ShowInfo(); break;
        case kBack: Back(); break;
        case kInfoClosed: InfoClosed(); break;
        case kFillSeats: FillEmptySeats(messageId); break;
        case kPanelTap: PanelTapped(intArg); break;
        case kStyleOne: SetStyleOne(); break;
        case kStyleTwo: SetStyleTwo(); break;
        case kOpenPanels: OpenPanels(); break;
        default: break;
    }
}

// The switches store the choice and leave the modifiers to the next Execute; modifier 2's flag is
// read again at every lobby entry, modifiers 1 and 3 (one shared key) at the game state's start.
void LobbyState::ModifierTwoOff()
{
    // A lone player could start only because the empty seats would be filled, so without filling
    // the button goes. With filled seats present the count is higher, and RemoveAutoPlayers does
    // the hiding after it has emptied them.
    if (Lobby::PlayersTakingPart() == 1)
        startButton->Hide();
    RemoveAutoPlayers();
    GameSettings::SetBool(GameText<ModifierBKey>(), false);
    optionsDirty = true;
}

void LobbyState::ModifierTwoOn()
{
    if (Lobby::PlayersTakingPart() == 1)
        startButton->Show();
    GameSettings::SetBool(GameText<ModifierBKey>(), true);
    optionsDirty = true;
}

void LobbyState::ModifierOneOn()
{
    Lobby::PlayFlipClip();
    Lobby::BrightenCentrePiece();
    GameSettings::SetBool(GameText<ModifierAKey>(), true);
    optionsDirty = true;
}

void LobbyState::ModifierOneOff()
{
    Lobby::BrightenCentrePiece();
    GameSettings::SetBool(GameText<ModifierAKey>(), false);
    optionsDirty = true;
}

// The characters may grow (the enlarge boost) while modifier 3 is on.
void LobbyState::ModifierThreeOn()
{
    // Takes effect at once, while the modifier itself waits for the stored setting to be applied.
    Character::SetEnlargeEnabled();
    GameSettings::SetBool(GameText<ModifierAKey>(), true);
    optionsDirty = true;
}

void LobbyState::ModifierThreeOff()
{
    Character::ClearEnlargeEnabled();
    GameSettings::SetBool(GameText<ModifierAKey>(), false);
    optionsDirty = true;
}

void LobbyState::Start()
{
    const bool fillSeats = Lobby::ModifierEnabled(2);
    // Send delivers before it returns, so the seats are filled and joinedPlayers has grown when
    // the next lines count it.
    if (fillSeats)
        MessageDispatcher::Send(kCommandChannel, GameText<LobbyAutoFillText>());
    if (leaving || (Lobby::PlayersTakingPart() == 1 && !fillSeats))
        return;
    // Set before the delayed message is posted, so that a second press cannot post another start
    // during the wait.
    leaving = true;
    if (modifierSwitches != nullptr)
        modifierSwitches->HideIfShown();
    ShrinkMarkerAway(backMarker);
    ShrinkMarkerAway(infoMarker);
    Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::startClip>());
    MessageDispatcher::SendDelayed(kModeChannel, GameText<StartModeText>(), -1, -1.0f, Vector3 {}, fillSeats ? kFilledStartDelay : kStartDelay);
    // The panels stop taking taps during the wait. The array may hold null players and players
    // without a panel.
    for (int32_t index = 0; index < Vaxo::Static<&GameState::players>()->length; ++index)
    {
        ICharacter* player = Lobby::Player(index);
        VObject* panel = player != nullptr ? player->GetPanel() : nullptr;
        if (panel != nullptr)
            Vaxo::Via<IPanelButton>(panel)->Disarm();
    }
}

void LobbyState::ShowInfo()
{
    if (startButton->isShown)
        return;
    if (!infoCard->shown)
    {
        infoCard->Show();
        GameState::ReshowAllPanels();
    }
    // The marker's enabled flag tells whether the information is already open: this command clears
    // it, InfoClosed and OpenPanels set it again, so a repeated press does not replay the pop-out.
    if (!infoMarker->IsEnabled())
        return;
    HideBackMarker(0.2f);
    infoMarker->PopOut(0.2f);
    infoMarker->SetEnabled(false);
}

void LobbyState::Back()
{
    if (leaving)
        return;
    // Holds off taps and a second Back for the 0.6 seconds until the menu command falls due.
    leaving = true;
    DisposeModifierSwitches();
    HideBackMarker(0.3f);
    infoMarker->PopOut(0.3f);
    // Every panel folds away.
    GameState::ForEachPlayer(Lobby::Action<&GameState::ShowFirstPageAction>());
    startButton->Hide();
    if (infoCard->shown)
        infoCard->Hide();
    GameState::HideArena();
    GameState::ReshowAllPanels();
    MessageDispatcher::SendDelayed(kModeChannel, GameText<GameQuitText>(), -1, -1.0f, Vector3 {}, kLobbyMenuDelay);
}

void LobbyState::InfoClosed()
{
    ShowBackMarker(0.5f);
    infoMarker->PopIn(0.5f);
    infoMarker->SetEnabled(true);
    GameState::ForEachPlayer(Lobby::Action<&GameState::RestorePanelAction>());
    // The reset put every piece back to the built layout: the open pages come in again.
    GameState::ReshowAllPanels();
    OpenFoldedPanels();
}

void LobbyState::OpenPanels()
{
    for (int32_t index = 0; index < GameTuning::playerCount; ++index)
        if (ICharacter* player = Lobby::Player(index))
            OpenJoinPage(player);
    ShowBackMarker(0.5f);
    infoMarker->PopIn(0.5f);
    infoMarker->SetEnabled(true);
}

void LobbyState::PanelTapped(int32_t playerIndex)
{
    if (leaving)
        return;
    TogglePlayer(playerIndex, true);
    // Tested after the toggle, so it takes in the seat this tap has just taken or given up.
    if (AnyPanelPastJoinPage())
    {
        HideInfoMarkerNow();
        if (StoredFlag::Get() && modifierSwitches != nullptr)
            modifierSwitches->Show();
        return;
    }
    // No panel is past its join page any more, so the info marker returns and the next hint is put
    // off by kHintOffSeconds.
    nextHintTime = Vaxo::Static<&GameState::elapsedTime>() + kHintOffSeconds;
    ShowInfoMarkerSoon();
    if (modifierSwitches != nullptr)
        modifierSwitches->Hide();
}

void LobbyState::TogglePlayer(int32_t index, bool withSound)
{
    ICharacter* player = Lobby::Player(index);
    // The slots stay empty until the player characters exist.
    if (player == nullptr)
        return;
    // Page 1 joins, pages 2 and 3 leave, and any other page, such as a folded 0, ignores the tap.
    const int32_t page = Lobby::PanelPage(player);
    if (page == kOutPage)
    {
        JoinPlayer(index, withSound);
        hintVisible = false;
        Lobby::ForEveryPanelFromLast([](PlayerPanel* panel) { panel->StopPulsing(); });
        nextHintTime = Vaxo::Static<&GameState::elapsedTime>() + kHintOffSeconds;
    }
    else if (page == kJoinedPage || page == kFilledPage)
        LeavePlayer(index, withSound);
}

void LobbyState::JoinPlayer(int32_t index, bool withSound)
{
    ICharacter* player = Lobby::Player(index);
    // A refused page change ends the join before anything else is altered, so the panel, the seat
    // state and the list stay in agreement. LeavePlayer follows the same rule.
    if (!Lobby::ShowPanelPage(player, kJoinedPage))
        return;
    // Must match the page: PanelPage reads it for a player without a panel.
    player->SetSeatState(kJoinedPage);
    Seat(player);
    player->PlayFocusedClip();
    Lobby::SpawnJoinEffect(player);
    if (withSound)
        Lobby::PlayAtFullVolume(player->GetVoiceSound());
    if (Lobby::ModifierEnabled(1))
        Lobby::PlayFlipClip();
    Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::joinClip>());
    Lobby::BrightenCentrePiece();
    Vaxo::Static<&GameState::joinedPlayers>()->Add(index);
    UpdateStartButton();
    player->Stun(0);
    LogSeat(LobbyJoinLogFormatText, index);
}

void LobbyState::LeavePlayer(int32_t index, bool withSound)
{
    ICharacter* player = Lobby::Player(index);
    if (!Lobby::ShowPanelPage(player, kOutPage))
        return;
    player->SetSeatState(kOutPage);
    // Made before Despawn, because it is placed by the player's position.
    Lobby::SpawnJoinEffect(player);
    player->Despawn();
    // RemoveAutoPlayers passes false, as it plays the clips once for the whole group.
    if (withSound)
    {
        Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::joinClip>());
        if (Lobby::ModifierEnabled(1))
            Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::leaveClip>());
    }
    Vaxo::Static<&GameState::joinedPlayers>()->Remove(index);
    UpdateStartButton();
    LogSeat(LobbyLeaveLogFormatText, index);
}

void LobbyState::FillEmptySeats(int32_t messageId)
{
    // The lobby hears more than one channel; this text counts only on the command channel.
    if (messageId != kCommandChannel)
        return;
    for (int32_t index = 0; index < Vaxo::Static<&GameState::players>()->length; ++index)
    {
        ICharacter* player = Lobby::Player(index);
        // Only seats on the join page are filled: seats joined by a tap keep their player, and
        // panels still folded are passed over.
        if (player == nullptr || Lobby::PanelPage(player) != kOutPage)
            continue;
        player->SetSeatState(kOutPage);
        Lobby::ShowPanelPage(player, kFilledPage);
        player->SetSeatState(kFilledPage);
        // Filled seats go into both lists. With two players joined by tap and two seats left,
        // joinedPlayers ends at four and confirmedPlayers gains two.
        Vaxo::Static<&GameState::joinedPlayers>()->Add(index);
        Vaxo::Static<&GameState::confirmedPlayers>()->Add(index);
        Seat(player);
        player->Stun(0);
        Lobby::SpawnJoinEffect(player);
        player->ApplyBodyTexture(false);
        player->SelectSounds(false);
    }
    // Outside the loop, so it sounds once per command and not once per seat.
    Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::joinClip>());
    optionsDirty = true;
}

void LobbyState::RemoveAutoPlayers()
{
    if (Lobby::PlayersTakingPart() < 1)
        return;
    if (Lobby::ModifierEnabled(1))
        Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::leaveClip>());
    Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::joinClip>());
    // Each removal goes through TogglePlayer, which finds page 3 and so takes the leaving path.
    for (int32_t index = 0; index < Vaxo::Static<&GameState::players>()->length; ++index)
    {
        ICharacter* player = Lobby::Player(index);
        if (player != nullptr && Lobby::PanelPage(player) == kFilledPage)
            TogglePlayer(index, false);
    }
    // One tapped player and three filled seats go from four to one, and the button hides; with two
    // tapped players left it is not hidden here.
    if (Lobby::PlayersTakingPart() <= 1)
        startButton->Hide();
}

void LobbyState::SetStyleOne() { SetStyle(1); }
void LobbyState::SetStyleTwo() { SetStyle(2); }

void LobbyState::SetStyle(int32_t style)
{
    Vaxo::Static<&GameState::skinSet>() = style;
    for (int32_t index = 0; index < Vaxo::Static<&GameState::players>()->length; ++index)
    {
        ICharacter* player = Lobby::Player(index);
        // Players not spawned and those on page two or four are left as they are; the others are
        // seated again and get their body texture anew.
        if (player == nullptr || player->IsPanelPageTwoOrFour() || !player->IsSpawned())
            continue;
        Seat(player);
        player->ApplyBodyTexture(false);
        player->Stun(0);
        Lobby::SpawnJoinEffect(player);
    }
}

// Steps a seat one page on: 1 becomes 2, 2 becomes 3, and other pages stay as they are.
void LobbyState::CyclePanel(int32_t index)
{
    ICharacter* player = Lobby::Player(index);
    const int32_t page = Lobby::PanelPage(player);
    if (page == kJoinedPage)
    {
        Lobby::ShowPanelPage(player, kFilledPage);
        Seat(player);
        player->Stun(0);
        player->ApplyBodyTexture(false);
        player->SelectSounds(false);
        // Gathered after the page change, so the new page of this seat is what counts. When no
        // panel is on page two or four, the start button hides, except in a debug build.
        bool anyPageTwoOrFour = false;
        for (int32_t other = 0; other < Vaxo::Static<&GameState::players>()->length; ++other)
            anyPageTwoOrFour = anyPageTwoOrFour || (Lobby::Player(other) != nullptr && Lobby::Player(other)->IsPanelPageTwoOrFour());
        if (!QuorlEngine::Debug::get_isDebugBuild() && !anyPageTwoOrFour)
            startButton->Hide();
    }
    else if (page == kOutPage)
    {
        Lobby::ShowPanelPage(player, kJoinedPage);
        Seat(player);
        player->Stun(0);
        Vaxo::Static<&GameState::joinedPlayers>()->Add(index);
        // Counted with the new player included: two are enough, and one is enough when modifier 2
        // fills the other seats.
        const int32_t taking = Lobby::PlayersTakingPart();
        if (taking >= 2 || (taking == 1 && Lobby::ModifierEnabled(2)))
            startButton->Show();
    }
    optionsDirty = true;
}

// Puts a player back at its corner and into joinedPlayers according to the page its panel already
// shows. The page is not changed, and pages other than 2 and 3 do nothing.
void LobbyState::ReseatPlayer(int32_t index)
{
    ICharacter* player = Lobby::Player(index);
    const int32_t page = Lobby::PanelPage(player);
    if (page == kFilledPage)
    {
        Seat(player);
        player->Stun(0);
        Lobby::SpawnJoinEffect(player);
        player->ApplyBodyTexture(false);
        player->SelectSounds(false);
        Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::joinClip>());
        Vaxo::Static<&GameState::joinedPlayers>()->Add(index);
    }
    else if (page == kJoinedPage)
    {
        Seat(player);
        player->PlayFocusedClip();
        Lobby::SpawnJoinEffect(player);
        Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::joinClip>());
        Vaxo::Static<&GameState::joinedPlayers>()->Add(index);
        player->Stun(0);
    }
}

void LobbyState::AddAutoPlayer(int32_t index)
{
    ICharacter* player = Lobby::Player(index);
    if (!Lobby::ShowPanelPage(player, kFilledPage))
        return;
    player->SetSeatState(kFilledPage);
    Seat(player);
    player->Stun(0);
    Lobby::SpawnJoinEffect(player);
    player->ApplyBodyTexture(false);
    player->SelectSounds(false);
    Lobby::PlayAtFullVolume(player->GetVoiceSound());
    Lobby::PlayAtFullVolume(Vaxo::Static<&GameState::joinClip>());
    Vaxo::Static<&GameState::confirmedPlayers>()->Add(index);
    UpdateStartButton();
    // Follows UpdateStartButton so that hiding has the last word. With three confirmed and three
    // joined the button hides, unless this is a debug build.
    if (!QuorlEngine::Debug::get_isDebugBuild() && Vaxo::Static<&GameState::confirmedPlayers>()->get_Count() == Vaxo::Static<&GameState::joinedPlayers>()->get_Count())
        startButton->Hide();
    optionsDirty = true;
}

// The modifier-2 switch is flipped back when no spawned player sits on its own page, and the
// filled seats go when no spawned player joined by a tap.
void LobbyState::CheckSpawnedPlayers()
{
    // Players not spawned count for neither flag, so with nobody spawned both stay false.
    bool anyOwnPage = false;
    bool anyPageTwoOrFour = false;
    for (int32_t index = 0; index < Vaxo::Static<&GameState::players>()->length; ++index)
    {
        ICharacter* player = Lobby::Player(index);
        if (player == nullptr || !player->IsSpawned())
            continue;
        if (player->IsPanelPageTwoOrFour())
            anyPageTwoOrFour = true;
        else
            anyOwnPage = true;
    }
    const bool fillSeats = Lobby::ModifierEnabled(2);
    // Needs anyOwnPage false, while the toggle further down needs it true, so one call flips the
    // switch at most once.
    if (!anyOwnPage && fillSeats && modifierSwitches != nullptr)
        modifierSwitches->ToggleFirst();
    // A single spawned player on page two or four is enough to keep the filled seats.
    if (anyPageTwoOrFour)
        return;
    if (anyOwnPage && fillSeats)
    {
        if (modifierSwitches != nullptr)
            modifierSwitches->ToggleFirst();
        RemoveAutoPlayers();
    }
}
}
