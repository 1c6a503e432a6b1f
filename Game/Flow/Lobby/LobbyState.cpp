/*
 * Sets up the lobby, refreshes it each frame and tears it down, working mostly on the shared
 * statics of GameState. Enter starts a new match, applies the modifiers, lays out the world and
 * builds the widgets before it listens for commands; it then posts a delayed command that opens
 * either the panels or the information card. Execute polls two things: a clock that turns the
 * panels' pulsing on and off, and a dirty flag that gathers option changes into one refresh. Exit
 * stops the messages first, then gives back the widgets, applies the options a last time and
 * removes the players. Most helpers use widgets built in Enter, so they belong between Enter and
 * Exit.
 */
#include "Game/Flow/Lobby/LobbyState.h"

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Lobby/ComputerPlayerStart.h"
#include "Game/Core/IGameModifier.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Game/Flow/Lobby/PlaySwitches.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Services/GameSettings.h"
#include "Game/Flow/Widgets/OptionPanel.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Modes/Common/InfoPopup.h"
#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Services/Analytics.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/Renderer.h"

// The lobby's life: its entry (music layer, markers, start button, the first hint of the panels
// or the mode information), the per-frame hint and option refresh, and its tear-down.
namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kNoBackMarkerMode = 15;
constexpr int32_t kTargetMode = 11;
constexpr int32_t kBackMarkerFrame = 17;
constexpr int32_t kInfoMarkerFrame = 28;
constexpr int32_t kStartButtonKind = 1;
constexpr int32_t kLobbyMilestone = 2;
constexpr float kPanelsDelay = 3.7f;
// One more than kPanelsDelay, the same amount as the camera hold given in the target mode.
constexpr float kTargetModePanelsDelay = 4.7f;
constexpr float kFirstHintDelay = 9.0f;
constexpr float kHintOnSeconds = 1.0f;
constexpr float kLobbyMarkerTurn = 90.0f;
constexpr float kTargetModeCameraHold = 1.0f;

// A prop counts as hidden in three cases: its model is gone, the model has no renderer in its
// hierarchy, or the renderer found there is disabled.
bool IsPropShown(TweenedFloat* prop)
{
    if (!QuorlEngine::Object::op_Implicit(prop->model))
        return false;
    auto* renderer = prop->model->GetComponentInChildren<QuorlEngine::Renderer>();
    return QuorlEngine::Object::op_Implicit(renderer) && renderer->get_enabled();
}
}

LobbyState* LobbyState::New() { return Vaxo::New<LobbyState>(); }

void LobbyState::Enter(VObject* enteringOwner)
{
    GameState::ReloadModifierTwoFlag();
    owner = QuorlEngine::CheckedCast<GameState>(enteringOwner);
    Vaxo::Static<&GameState::cameraRig>()->SetPosition(Vaxo::Static<&CameraRig::lobbyPosition>());
    GameAudio::PlayOnChannel(GameText<LoopChannelName>(), Vaxo::Static<&GameState::lobbyLayerClip>(), true, 0.0f);
    GameState::NewMatch();
    // Slot 0 is skipped. Apply also runs for the slots that are off, with false, so a modifier
    // left on from before gets told. Both arrays are read at the same index, so modifierEnabled
    // must be at least as long as modifiers.
    for (int32_t slot = 1; slot < Vaxo::ArrayLength(Vaxo::Static<&GameState::modifiers>()); ++slot)
        Vaxo::ArrayAt<IGameModifier*>(Vaxo::Static<&GameState::modifiers>(), slot)->Apply(Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), slot));
    GameState::LayoutWorld();
    optionsDirty = false;
    if (Vaxo::Static<&GameState::mode>() != kNoBackMarkerMode)
        backMarker = NewMarker(kBackMarkerFrame, GameText<LobbyBackText>(), -1.0f);
    infoMarker = NewMarker(kInfoMarkerFrame, GameText<LobbyInfoText>(), 1.0f);
    modifierSwitches = OptionPanel::New(owner, Vaxo::Static<&GameState::screenSprites>(), Vaxo::Static<&GameState::screenBatch>());
    // The marker starts disabled and at scale zero; ShowInfoMarkerSoon is what enables it and pops
    // it in.
    infoMarker->SetEnabled(false);
    Vaxo::Static<&GameState::modeSetup>()->ApplyModeTuning();
    startButton = ButtonWidget::New(owner, Vaxo::Static<&GameState::screenSprites>(), kStartButtonKind, Vaxo::Static<&GameState::round>());
    infoCard = InfoPopup::New(owner, Vaxo::Static<&GameState::screenSprites>(), Vaxo::Static<&GameState::screenBatch>(), Vaxo::Static<&GameState::mode>());
    // Needs startButton to exist already, as it calls Show or Hide on it without a null check.
    UpdateStartButton();
    Vaxo::Static<&GameState::cameraRig>()->mode = CameraRig::kOverviewMode;
    GameState::ShowArena();
    if (Vaxo::Static<&GameState::mode>() == kTargetMode)
    {
        Vaxo::Static<&GameState::cameraRig>()->Update();
        Vaxo::Static<&GameState::cameraRig>()->Hold(kTargetModeCameraHold);
    }
    // Listening starts only once the markers, the switches, the start button and the card have
    // been created, so a command finds them in place.
    MessageDispatcher::AddListener(this, kCommandChannel);
    MessageDispatcher::AddListener(this, kSecondCommandChannel);
    VString* firstVisitKey = GameText<LobbyFirstVisitKey>();
    // Computer players need no introduction: their lobby opens its panels as on a later visit.
    const bool visitedBefore = GameSettings::GetBool(firstVisitKey) || PlaySwitches::ComputerPlayersAsked();
    // The longer delay needs both conditions: a first visit in mode 11 still waits 3.7, a later
    // one 4.7.
    const float panelsDelay = visitedBefore && Vaxo::Static<&GameState::mode>() == kTargetMode ? kTargetModePanelsDelay : kPanelsDelay;
    if (visitedBefore)
        MessageDispatcher::SendDelayed(kCommandChannel, GameText<LobbyOpenPanelsText>(), -1, 0.0f, Vector3 {}, panelsDelay);
    else
    {
        GameSettings::SetBool(firstVisitKey, true);
        SendInfoCommand(panelsDelay);
    }
    leaving = false;
    nextHintTime = Vaxo::Static<&GameState::elapsedTime>() + kFirstHintDelay;
    GameState::ForEachPlayer(Lobby::Action<&GameState::UnmarkPanelAction>());
    Analytics::ReportMilestoneOnce(kLobbyMilestone);
    Lobby::StartWithComputerPlayersWhenAsked(panelsDelay);
}

// The side gives both the turn and the edge: -1 puts the marker at -screenEdgeX turned by -90
// degrees, 1 at +screenEdgeX turned by 90. The scale of zero keeps it out of sight until it is
// popped in.
ActionButton* LobbyState::NewMarker(int32_t frame, VString* command, float side)
{
    ActionButton* marker = ActionButton::New(owner, Vaxo::Static<&GameState::screenSprites>(), Vaxo::Static<&GameState::screenBatch>(), FrameTable::GetFrame(frame), command);
    SpriteLayer* layer = Vaxo::Static<&GameState::screenSprites>();
    layer->SetRotation(marker->spriteId, Vector3 {0.0f, 0.0f, side * kLobbyMarkerTurn});
    layer->SetPosition(marker->spriteId, Vector3 {side * GameTuning::screenEdgeX, 0.0f, 0.0f});
    layer->SetScale(marker->spriteId, 0.0f);
    return marker;
}

void LobbyState::Execute()
{
    // A panel on page 2 or 3 keeps a new hint from starting, but does not cut short one that is
    // already pulsing. The hint time is not moved while hints are held back, so one can start in
    // the first frame after all panels are back on page 1.
    if (!hintVisible && !AnyPanelPastJoinPage() && Vaxo::Static<&GameState::elapsedTime>() >= nextHintTime)
        ShowHint();
    // A hint started just above is not ended in the same frame, because ShowHint has moved
    // nextHintTime one second ahead.
    if (hintVisible && nextHintTime <= Vaxo::Static<&GameState::elapsedTime>())
        HideHint();
    if (optionsDirty)
        ApplyOptionToggles();
}

// The panels pulse, from the last to the first, while the hint shows.
void LobbyState::ShowHint()
{
    hintVisible = true;
    Lobby::ForEveryPanelFromLast([](PlayerPanel* panel) { panel->StartPulsing(); });
    nextHintTime = Vaxo::Static<&GameState::elapsedTime>() + kHintOnSeconds;
}

// Together with ShowHint this makes a cycle of about eight seconds. With the lobby entered at 20
// and nobody joining, the panels pulse from 29 to 30 and again from 37.
void LobbyState::HideHint()
{
    hintVisible = false;
    Lobby::ForEveryPanelFromLast([](PlayerPanel* panel) { panel->StopPulsing(); });
    nextHintTime = Vaxo::Static<&GameState::elapsedTime>() + kHintOffSeconds;
}

void LobbyState::Exit()
{
    GameState::HideProps();
    // Comes before the widgets are released, so that no command reaches this state while its
    // markers and card are going away.
    MessageDispatcher::RemoveListener(this);
    DisposeModifierSwitches();
    ReleaseMarkers();
    if (startButton != nullptr)
        Vaxo::Static<&GameState::screenSprites>()->FreeSprite(startButton->spriteId);
    startButton = nullptr;
    DisposeInfoCard();
    // The match is played on the arena the joined players decide: its corners follow its size.
    ApplyOptionToggles();
    WorldObject::RescaleCorners();
    GameState::StopMusicLayers();
    // The lead-in of the match puts every joined player back on its corner.
    GameState::RemovePlayers();
    LogExit();
    leaving = false;
}

// What the match takes over from the lobby: the scenery put away and the arena sized for the
// players who take part.
void LobbyState::LogExit()
{
    int32_t hidden = 0;
    // The extra prop is counted along with the array: index 0 stands for it and index i for
    // props[i - 1]. With four props the count is 5 and the last index, 4, reads props[3].
    const int32_t count = Vaxo::ArrayLength(Vaxo::Static<&GameState::props>()) + 1;
    for (int32_t i = 0; i < count; ++i)
        if (!IsPropShown(i == 0 ? Vaxo::Static<&GameState::extraProp>() : Vaxo::ArrayAt<TweenedFloat*>(Vaxo::Static<&GameState::props>(), i - 1)))
            ++hidden;
    QuorlEngine::Debug::Log(Vaxo::Format(GameText<LobbyExitLogFormatText>(), hidden, count, GameTuning::arenaSize, GameTuning::arenaScale,
                                         Lobby::PlayersTakingPart()));
}

// Empty player slots are skipped, and an automatically filled seat counts just like a tapped one.
bool LobbyState::AnyPanelPastJoinPage()
{
    for (int32_t index = 0; index < Vaxo::Static<&GameState::players>()->length; ++index)
    {
        ICharacter* player = Lobby::Player(index);
        if (player != nullptr && Lobby::PanelPage(player) != 1)
            return true;
    }
    return false;
}

// Clearing the pointer makes a second call do nothing.
void LobbyState::DisposeModifierSwitches()
{
    if (modifierSwitches == nullptr)
        return;
    modifierSwitches->Release();
    modifierSwitches = nullptr;
}

// A card still open when the lobby ends (a match started under it) gives its texts and its back
// key back before its sprite goes.
void LobbyState::DisposeInfoCard()
{
    if (infoCard == nullptr)
        return;
    infoCard->Hide();
    infoCard->Free();
    infoCard = nullptr;
}

void LobbyState::ShowBackMarker(float delay)
{
    if (backMarker == nullptr)
        return;
    // The marker and the back key are switched on together, so the key activates the same button
    // that is on screen.
    backMarker->PopIn(delay);
    RegisterBackKey();
}

void LobbyState::HideBackMarker(float delay)
{
    if (backMarker == nullptr)
        return;
    // The key stops working at once, even when the marker itself pops out after a delay.
    UnregisterBackKey();
    backMarker->PopOut(delay);
}

void LobbyState::RegisterBackKey()
{
    if (backMarker == nullptr)
        return;
    // Drops the earlier registration first, so showing the marker twice still leaves one listener
    // and one press acts once.
    UnregisterBackKey();
    // The delegate is kept in a field because the removal has to pass the same object that was
    // added.
    backKeyAction = Vaxo::Bind<ServiceCallback, &ActionButton::Activate>(backMarker);
    BackButtonHandler::AddListener(static_cast<ServiceCallback*>(backKeyAction));
}

void LobbyState::UnregisterBackKey()
{
    if (backKeyAction == nullptr)
        return;
    BackButtonHandler::RemoveListener(static_cast<ServiceCallback*>(backKeyAction));
    backKeyAction = nullptr;
}

// These two only animate the marker and leave its enabled flag alone, unlike HideInfoMarkerNow and
// ShowInfoMarkerSoon.
void LobbyState::ShowInfoMarker(float delay) { infoMarker->PopIn(delay); }
void LobbyState::HideInfoMarker(float delay) { infoMarker->PopOut(delay); }

void LobbyState::HideInfoMarkerNow()
{
    // The flag guards the animation: a marker that is already disabled is not popped out again.
    if (infoMarker->IsEnabled())
        infoMarker->PopOut(0.0f);
    infoMarker->SetEnabled(false);
}

void LobbyState::ShowInfoMarkerSoon()
{
    // Repeated calls do not restart the pop-in, since the flag is set after the first.
    if (!infoMarker->IsEnabled())
        infoMarker->PopIn(0.6f);
    infoMarker->SetEnabled(true);
}

void LobbyState::ReleaseMarkers()
{
    if (backMarker != nullptr)
    {
        // The key's delegate is bound to the marker, so it has to go before the marker is
        // released.
        UnregisterBackKey();
        ActionButton::Release(backMarker);
        backMarker = nullptr;
    }
    if (infoMarker != nullptr)
    {
        ActionButton::Release(infoMarker);
        infoMarker = nullptr;
    }
}

// Posts the same command text that the info marker carries, here on the first command channel
// alone.
void LobbyState::SendInfoCommand(float delay)
{
    MessageDispatcher::SendDelayed(kCommandChannel, GameText<LobbyInfoText>(), 1, -1.0f, Vector3 {}, delay);
}

// The start button shows while a match can start: two players, or one with the seats filled
// automatically.
void LobbyState::UpdateStartButton()
{
    const int32_t taking = Lobby::PlayersTakingPart();
    const bool fillSeats = Lobby::ModifierEnabled(2);
    // With one player, modifier 2 decides: on shows the button, off hides it. With none it is
    // hidden even if the modifier is on, and from two up it shows either way.
    if ((taking >= 1 && fillSeats) || taking >= 2)
        startButton->Show();
    else if (taking == 0 || (taking == 1 && !fillSeats))
        startButton->Hide();
}

// The switches and the joined players decide the modifiers' work: the arena's size, the pace, the
// centre piece's look.
void LobbyState::ApplyOptionToggles()
{
    optionsDirty = false;
    QuorlEngine::PlayerPrefs::Save();   // the switches' choices, one commit for a frame's changes
    // The modifiers go first because the layout depends on what they set; Enter keeps the same
    // order.
    GameState::ApplyModifiers();
    GameState::LayoutWorld();
}

void RegisterLobbyStateClass(const char* image)
{
    using L = LobbyState;
    // Every instance field of the struct is listed here by name, while internal helpers such as
    // NewMarker and ShowHint are not.
    Vaxo::Class<L>(image, "Game", "LobbyState")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        VAXO_FIELDS(L, owner, backMarker, infoMarker, startButton, infoCard, modifierSwitches, leaving, optionsDirty)
        VAXO_FIELDS(L, hintVisible, nextHintTime, backKeyAction)
        .StaticField<&L::commandCases>("commandCases", kVFieldAttrPrivate)
        VAXO_METHODS(L, Enter, Execute, Exit, OnMessage, DisposeInfoCard, ShowBackMarker, HideBackMarker)
        VAXO_METHODS(L, RegisterBackKey, UnregisterBackKey, ShowInfoMarker, HideInfoMarker, HideInfoMarkerNow)
        VAXO_METHODS(L, ShowInfoMarkerSoon, ReleaseMarkers, SendInfoCommand, UpdateStartButton, ApplyOptionToggles)
        VAXO_METHODS(L, AnyPanelPastJoinPage, ModifierTwoOff, ModifierTwoOn, ModifierOneOn, ModifierOneOff)
        VAXO_METHODS(L, ModifierThreeOn, ModifierThreeOff, Start, ShowInfo, Back, InfoClosed, FillEmptySeats)
        VAXO_METHODS(L, PanelTapped, SetStyleOne, SetStyleTwo, OpenPanels, TogglePlayer, JoinPlayer, LeavePlayer)
        VAXO_METHODS(L, RemoveAutoPlayers, CyclePanel, ReseatPlayer, AddAutoPlayer, CheckSpawnedPlayers);
}
}
