/*
 * Runs the standings screen between games as a bus-listening state. Enter raises the round, ranks
 * the players and works out when the first reveal is due; Execute then calls Reveal for one due
 * place at a time, from the last place up to the first. The final Reveal sends a message that
 * OnMessage turns into ShowChoices. After that a button click starts the next game and an exit
 * marker leaves the mode; both set the handled flag, so only one choice is taken. Exit removes the
 * widgets.
 */
#include "Game/Modes/Common/StandingsState.h"

#include <type_traits>

#include "Game/Core/ICharacter.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Core/ModeClips.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Modes/Common/ResultsMarkers.h"
#include "Game/Modes/Common/ResultsScreen.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kStandingsCueChannel = 12;
constexpr int32_t kStandingsCommandChannel = 4;
constexpr int32_t kStandingsCameraMode = 4;
// The time at which first place is revealed, which is the last reveal; Enter counts back from it
// to find the start.
constexpr float kStandingsFirstReveal = 3.0f + 1.5f;
constexpr float kStandingsRevealStep = 0.5f;
constexpr float kStandingsMusicCueDelay = 6.0f;
constexpr float kStandingsLeaveDelay = 0.5f;
constexpr float kStandingsEffectLifetime = 0.9f;
constexpr float kStandingsEffectRise = 1.25f;
// The ranking names four places; a fifth slot is the extra player's.
constexpr int32_t kStandingsRankedPlaces = 4;
constexpr int32_t kStandingsExtraSlot = 4;

enum StandingsMessage : int32_t
{
    kStandingsExit,
    kStandingsClick,
    kStandingsRevealDone,
    kStandingsMusicCue,
};

template<class Family>
constexpr bool kOffersButtonAlone = std::is_same_v<Family, Mode15::Family>;

// The player of a reveal: a ranked place, or past the four places the extra slot; none past what
// the ranking and the slots hold.
ICharacter* RevealedPlayer(VList<int32_t>* ranking, int32_t index)
{
    VArrayOf<ICharacter*>* players = Vaxo::Static<&GameState::players>();
    int32_t slot = kStandingsExtraSlot;
    if (index < kStandingsRankedPlaces)
    {
        if (index >= ranking->get_Count())
            return nullptr;
        slot = ranking->get_Item(index);
    }
    // The slot is checked against the array, so the extra slot 4 gives no player when the array
    // holds only four.
    return players != nullptr && slot >= 0 && slot < players->length ? Vaxo::ArrayAt<ICharacter*>(players, slot) : nullptr;
}
}

template<class Family>
StandingsStateOf<Family>* StandingsStateOf<Family>::New()
{
    return Vaxo::New<StandingsStateOf>();
}

template<class Family>
void StandingsStateOf<Family>::Enter(VObject* /*owner*/)
{
    startTime = Vaxo::Static<&GameState::elapsedTime>();
    WorldObject* worldObject = OpenResultsScreen(this, kModeStateChannel);
    // Raised before the button is made, so the button gets the number of the coming game: kind 2
    // for round 2, kind 3 for any other round.
    Vaxo::Static<&GameState::round>() += 1;
    ranking = GameState::RankPlayers();
    continueButton = ButtonWidget::New(nullptr, Vaxo::Static<&GameState::screenSprites>(), Vaxo::Static<&GameState::round>() == 2 ? 2 : 3, Vaxo::Static<&GameState::round>());
    if (Vaxo::Static<&GameState::cameraRig>() != nullptr)
        Vaxo::Static<&GameState::cameraRig>()->mode = kStandingsCameraMode;
    const int32_t players = Vaxo::Static<&GameState::joinedPlayers>() != nullptr ? Vaxo::Static<&GameState::joinedPlayers>()->get_Count() : 0;
    revealIndex = players - 1;
    // Keeps first place at 4.5 s however many players there are: four start at 4.5 - 0.5 * 3 = 3.0
    // s and go on at 3.5, 4.0 and 4.5 s, while two start at 4.0 s.
    nextRevealTime = startTime + kStandingsFirstReveal - kStandingsRevealStep * static_cast<float>(players - 1);
    TakePlayersToResults(worldObject);
    if constexpr (!std::is_same_v<Family, Mode11::Family>)
    {
        MessageDispatcher::Send(kStandingsCueChannel, GameText<ResultsCueText1>());
        MessageDispatcher::Send(kStandingsCueChannel, GameText<ResultsCueText2>());
    }
    PlayResultsMusic(true, ModeClips::StandingsMusic(), kModeStateChannel, kStandingsMusicCueDelay);
    handled = false;
    leftMarker = nullptr;
    rightMarker = nullptr;
    backKeyAction = nullptr;
    FinishOpeningResults(worldObject, Family::kNamespace, StandingsScreenLogText);
}

template<class Family>
void StandingsStateOf<Family>::Execute()
{
    // The index drops to -1 after first place, which ends the reveals.
    if (Vaxo::Static<&GameState::elapsedTime>() > nextRevealTime && revealIndex >= 0)
        Reveal();
}

// One reveal per frame at most, so a long frame reveals one place and plays one clip.
template<class Family>
void StandingsStateOf<Family>::Reveal()
{
    // A missing player skips only the effect and the reset; the countdown, clip and timing below
    // still run, so the choices are reached.
    if (ICharacter* player = RevealedPlayer(ranking, revealIndex))
    {
        EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), player->GetPosition() + Vector3 {0.0f, kStandingsEffectRise, 0.0f},
                          kStandingsEffectLifetime);
        player->Reset();
        if (revealIndex < kStandingsRankedPlaces)
            player->SetMarkerVisible(false);
    }
    revealIndex -= 1;
    // Each place lights the arena's centre piece up and lets it settle.
    if (!GameTuning::lowMemoryDevice && Vaxo::Static<&GameState::centrePiece>() != nullptr)
        Vaxo::Static<&GameState::centrePiece>()->TweenTo(1.0f, 0.5f);
    GameAudio::PlayClip(clipToggle != 0 ? ModeClips::RevealB() : ModeClips::RevealA(), 1.0f);
    // Flips between 0 and 1, so neighbouring reveals play different clips. Enter does not reset
    // it.
    clipToggle = clipToggle != 0 ? 0 : clipToggle + 1;
    // Steps from the due time, not from the current time, so a late frame is made up for. If the
    // clock jumps to 4.2 s with four players, the reveals due at 3.0, 3.5 and 4.0 s fall on three
    // consecutive frames.
    nextRevealTime += kStandingsRevealStep;
    // Sent once, as the index first falls below 0, and with no added delay, unlike the ranking
    // screen's 4 s wait.
    if (revealIndex < 0)
        MessageDispatcher::SendIntFloat(kModeStateChannel, GameText<RevealDoneText>(), -1, 0.5f);
}

template<class Family>
void StandingsStateOf<Family>::Exit()
{
    TakeDownChoiceScreen(this, backKeyAction, leftMarker, rightMarker, continueButton);
}

template<class Family>
void StandingsStateOf<Family>::OnMessage(int32_t slot)
{
    const int32_t message = TextCase<When<kStandingsExit, ExitMarkerText>,
                                     When<kStandingsClick, ButtonClickText>,
                                     When<kStandingsRevealDone, RevealDoneText>,
                                     When<kStandingsMusicCue, MusicCueText>>(
        messageCases, Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text);
    // Handled ahead of the flag because the cue is due at 6.0 s while the choices open at about
    // 4.5 s. After a click at 5.8 s it still arrives before the restart command at 6.3 s and has
    // to stop the loop.
    if (message == kStandingsMusicCue)
    {
        GameAudio::StopChannel(GameText<LoopChannelName>());
        return;
    }
    // Drops unmatched texts and anything that follows a choice, such as a second tap in the half
    // second before the command goes out.
    if (message < 0 || handled)
        return;
    switch (message)
    {
        case kStandingsExit: Leave(); break;
        case kStandingsClick: StartNextGame(); break;
        case kStandingsRevealDone: ShowChoices(); break;
        default: break;
    }
}

template<class Family>
void StandingsStateOf<Family>::Leave()
{
    handled = true;
    LeaveResultsScreen(backKeyAction, leftMarker, rightMarker, continueButton, GameText<ModeQuitText>());
    GameState::SlideOutPanels();
}

// Unlike Leave, this neither fades the scene nor hides the button or the panels. The markers
// shrink at once and are gone after 0.1 s, ahead of the restart command at 0.5 s.
template<class Family>
void StandingsStateOf<Family>::StartNextGame()
{
    handled = true;
    GameAudio::PlayClip(ModeClips::Confirm(), 1.0f);
    ShrinkChoices(backKeyAction, leftMarker, rightMarker, 0.0f);
    MessageDispatcher::SendDelayed(kStandingsCommandChannel, GameText<RestartText>(), -1, -1.0f, Vector3 {}, kStandingsLeaveDelay);
}

template<class Family>
void StandingsStateOf<Family>::ShowChoices()
{
    SaveData::RaiseModeAction();
    if constexpr (kOffersButtonAlone<Family>)
    {
        // Enter has already raised the round, so 2 and 3 are the numbers of the coming game.
        if (Vaxo::Static<&GameState::round>() == 2)
            RandomSoundGroups::PlayGroup(8);
        if (Vaxo::Static<&GameState::round>() == 3)
            RandomSoundGroups::PlayGroup(10);
        continueButton->Show();
        // The markers and the back-key action stay null here, as Enter left them.
        return;
    }
    continueButton->Show();
    // The exit markers stand at the bottom and top edges, whichever way the screen is turned.
    const float edge = GameTuning::screenEdgeY;
    leftMarker = NewEdgeMarker(GameText<ExitMarkerText>(), Vector3 {}, Vector3 {0.0f, -edge, 0.0f});
    rightMarker = NewEdgeMarker(GameText<ExitMarkerText>(), Vector3 {0.0f, 0.0f, 180.0f}, Vector3 {0.0f, edge, 0.0f});
    // Both markers carry the same command, so binding one is enough: the back key leaves the mode
    // and does not start the next game.
    backKeyAction = BindBackKeyToMarker(leftMarker);
}

template<class Family>
void StandingsStateOf<Family>::Register(const char* image)
{
    using S = StandingsStateOf<Family>;
    Vaxo::Class<S>(image, Family::kNamespace, "StandingsState")
        .template Implements<IActorState>()
        .template Implements<IMessageListener>()
        VAXO_FIELDS(S, startTime, leftMarker, rightMarker, continueButton, ranking, handled, nextRevealTime)
        VAXO_FIELDS(S, revealIndex, clipToggle, backKeyAction)
        .template StaticField<&S::messageCases>("messageCases", kVFieldAttrPrivate)
        VAXO_METHODS(S, New, Enter, Execute, Exit, OnMessage, Reveal, Leave, StartNextGame, ShowChoices);
}

// As the template's bodies are in this source file, each family's version is generated here.
#define INSTANTIATE_STANDINGS_STATE(Family) template struct StandingsStateOf<Family>;
QUORL_FOR_EACH_MODE_FAMILY(INSTANTIATE_STANDINGS_STATE)
}
