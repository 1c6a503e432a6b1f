/*
 * Runs the final ranking screen as a bus-listening state, driven by two counters that Enter sets
 * from the number of players. Execute checks both against the game clock, playing a fanfare or
 * calling Reveal when one is due. The last Reveal calls CrownWinner, whose delayed message returns
 * through OnMessage and opens ShowChoices. A click or arrow message then goes through Leave, which
 * posts the command, and Exit takes the widgets down. Enter must run first, since the later
 * methods use the ranking and the button it creates.
 */
#include "Game/Modes/Common/RankingState.h"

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
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/Modes/Common/AchievementEvents.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Core/ModeClips.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Modes/Common/ResultsMarkers.h"
#include "Game/Modes/Common/ResultsScreen.h"
#include "Game/Services/Analytics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
using QuorlEngine::Color;
using QuorlEngine::Vector3;

constexpr int32_t kRankingCueChannel = 12;
constexpr int32_t kRankingButtonKind = 5;
constexpr int32_t kRankingCameraMode = 6;
constexpr int32_t kRankingDoneCameraMode = 7;
constexpr float kRankingMusicCueDelay = 11.5f;
// With the last reveal due at 9.641 s, the choices open about 13.64 s after entry, some two
// seconds after the music cue at 11.5 s.
constexpr float kRankingDoneDelay = 4.0f;
constexpr float kRankingEffectLifetime = 0.9f;
constexpr float kRankingEffectRise = 1.25f;
constexpr int32_t kRankingSoundGroup = 9;
constexpr int32_t kWinnerCelebration = 4;
constexpr float kWinnerCloseUpHeight = 5.0f;

// Numbered from 0, because OnMessage takes a negative result as a text that matches none of the
// cases.
enum RankingMessage : int32_t
{
    kRankingClick,
    kRankingArrow,
    kRankingRevealDone,
    kRankingMusicCue,
};

constexpr Color kWinnerColors[] = {{0.5f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.4f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.0f, 1.0f}, {0.25f, 0.4f, 0.1f, 1.0f}};

// Indexed by the winner's player slot, not by a place. Any other index gives white, such as the -1
// that ShowChoices passes for an empty ranking.
Color WinnerColor(int32_t index) { return index >= 0 && index < 4 ? kWinnerColors[index] : Color {1.0f, 1.0f, 1.0f, 1.0f}; }

QuorlEngine::AudioClip* Fanfare(int32_t step)
{
    return step == 0 ? ModeClips::FanfareA() : step == 1 ? ModeClips::FanfareB() : ModeClips::FanfareC();
}
}

template<class Family>
RankingStateOf<Family>* RankingStateOf<Family>::New()
{
    return Vaxo::New<RankingStateOf>();
}

// Each fanfare runs a little ahead of its reveal: step 0 at 6.372 s before the reveal at 7.009 s,
// step 1 at 7.674 s before 8.313 s, and step 2 at 9.325 s before 9.641 s.
template<class Family>
float RankingStateOf<Family>::FanfareTime(int32_t step)
{
    constexpr float kTimes[] = {6.372f, 7.674f, 9.325f};
    return step >= 0 && step < 3 ? kTimes[step] : 0.0f;
}

// The table is ordered by places left, so its times fall as the index grows: three left reads
// kTimes[2], 7.009 s, and one left reads kTimes[0], 9.641 s.
template<class Family>
float RankingStateOf<Family>::RevealTime(int32_t left)
{
    constexpr float kTimes[] = {9.641f, 8.313f, 7.009f};
    return left >= 1 && left <= 3 ? kTimes[left - 1] : 0.0f;
}

template<class Family>
void RankingStateOf<Family>::Enter(VObject* /*owner*/)
{
    startTime = Vaxo::Static<&GameState::elapsedTime>();
    WorldObject* worldObject = OpenResultsScreen(this, kModeStateChannel);
    ranking = GameState::RankPlayers();
    AchievementEvents::ReportRanking(ranking);
    rankingButton = ButtonWidget::New(nullptr, Vaxo::Static<&GameState::screenSprites>(), kRankingButtonKind, Vaxo::Static<&GameState::round>());
    if (Vaxo::Static<&GameState::cameraRig>() != nullptr)
        Vaxo::Static<&GameState::cameraRig>()->mode = kRankingCameraMode;
    activeCount = Vaxo::Static<&GameState::joinedPlayers>() != nullptr ? Vaxo::Static<&GameState::joinedPlayers>()->get_Count() : 0;
    // Four players give three reveals starting with fanfare 0; three give two reveals starting
    // with fanfare 1. A smaller match skips the earliest times and still crowns the winner at
    // 9.641 s.
    revealsLeft = activeCount - 1;
    fanfareStep = 4 - activeCount;
    // Two players keep the three-player timing: entry 1 is revealed at 8.313 s, and the second
    // reveal at 9.641 s only crowns the winner. One player or none waits for that last time alone,
    // while fanfares 1 and 2 still play.
    if (activeCount <= 2)
    {
        revealsLeft = activeCount == 2 ? 2 : 1;
        fanfareStep = 1;
    }
    TakePlayersToResults(worldObject);
    MessageDispatcher::Send(kRankingCueChannel, GameText<ResultsCueText1>());
    MessageDispatcher::Send(kRankingCueChannel, GameText<ResultsCueText2>());
    PlayResultsMusic(false, ModeClips::RankingMusic(), kModeStateChannel, kRankingMusicCueDelay);
    leaving = false;
    // Until ShowChoices fills these, null tells the shrink and unbind helpers that there is
    // nothing to act on.
    leftMarker = nullptr;
    rightMarker = nullptr;
    backKeyAction = nullptr;
    FinishOpeningResults(worldObject, Family::kNamespace, RankingScreenLogText);
}

// At most one fanfare and one reveal a frame, however far the clock jumped.
template<class Family>
void RankingStateOf<Family>::Execute()
{
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    // The upper bound on the step is needed because FanfareTime gives 0 past step 2, which would
    // count as due on every frame.
    if (fanfareStep <= 2 && now > startTime + FanfareTime(fanfareStep))
    {
        GameAudio::PlayClip(Fanfare(fanfareStep), 1.0f);
        fanfareStep += 1;
    }
    if (revealsLeft >= 1 && now > startTime + RevealTime(revealsLeft))
        Reveal();
    // Tested again after Reveal: on the frame that crowns the winner the count is already 0, so
    // the framing does not run over the close-up target just set.
    if (revealsLeft >= 1 && Vaxo::Static<&GameState::cameraRig>() != nullptr)
        Vaxo::Static<&GameState::cameraRig>()->FrameAllPlayers();
}

// With two players only entry 1 is revealed, at the first reveal; with one there is no place to
// reveal before the winner's.
template<class Family>
void RankingStateOf<Family>::Reveal()
{
    // Counting down gives the order: with four players the entries are 3, 2 and 1, and entry 0 is
    // left to CrownWinner. The range test below turns -1, or an entry the ranking does not hold,
    // into a step that only counts down.
    const int32_t entry = activeCount == 2 ? (revealsLeft == 2 ? 1 : -1) : revealsLeft;
    if (entry >= 0 && entry < ranking->get_Count())
    {
        ICharacter* player = GameState::PlayerAt(ranking->get_Item(entry));
        // Read before Reset, so the effect appears where the player stood in both orders below,
        // whatever Reset does to the position.
        const Vector3 above = player->GetPosition() + Vector3 {0.0f, kRankingEffectRise, 0.0f};
        // Fixed at compile time: these two families create the effect before the player is reset,
        // the others after it.
        constexpr bool kEffectFirst = std::is_same_v<Family, ModeDefault::Family> || std::is_same_v<Family, Mode15::Family>;
        if constexpr (kEffectFirst)
            EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), above, kRankingEffectLifetime);
        player->SetMarkerVisible(false);
        player->Reset();
        if constexpr (!kEffectFirst)
            EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), above, kRankingEffectLifetime);
    }
    // Counted down even when no player was revealed, or the winner would never be crowned.
    revealsLeft -= 1;
    if (revealsLeft == 0)
        CrownWinner();
}

// An empty ranking skips the celebration, but the delayed message is still sent, so the choices
// open anyway.
template<class Family>
void RankingStateOf<Family>::CrownWinner()
{
    if (ranking->get_Count() > 0)
    {
        const int32_t winnerSlot = ranking->get_Item(0);
        ICharacter* winner = GameState::PlayerAt(winnerSlot);
        const Vector3 at = winner->GetPosition();
        if (Vaxo::Static<&GameState::worldObject>() != nullptr)
            GameState::PlaceWorldObjectAt(winnerSlot, at.x, at.y, at.z);
        winner->Stun(kWinnerCelebration);
        // The camera closes in above the winner and stays there after the framing stops.
        if (CameraRig* rig = Vaxo::Static<&GameState::cameraRig>())
        {
            rig->keepTarget = true;
            rig->targetPosition = at + Vector3::get_up() * kWinnerCloseUpHeight;
        }
        GameAudio::PlayClip(winner->GetVoiceSound(), 1.0f);
    }
    MessageDispatcher::SendDelayed(kModeStateChannel, GameText<RevealDoneText>(), -1, 0.5f, Vector3 {}, kRankingDoneDelay);
}

// The loop channel is stopped here as well, because the music cue that stops it earlier is not
// sent while modifier 1 is on.
template<class Family>
void RankingStateOf<Family>::Exit()
{
    TakeDownChoiceScreen(this, backKeyAction, leftMarker, rightMarker, rankingButton);
    GameAudio::StopChannel(GameText<LoopChannelName>());
    GameState::ClearPlayerMarks();
}

template<class Family>
void RankingStateOf<Family>::OnMessage(int32_t slot)
{
    const int32_t message = TextCase<When<kRankingClick, ButtonClickText>,
                                     When<kRankingArrow, ArrowMarkerText>,
                                     When<kRankingRevealDone, RevealDoneText>,
                                     When<kRankingMusicCue, MusicCueText>>(
        messageCases, Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text);
    // Handled before the leaving test, so a choice already taken does not keep the loop playing.
    if (message == kRankingMusicCue)
    {
        GameAudio::StopChannel(GameText<LoopChannelName>());
        return;
    }
    // The command goes out half a second after a choice and the screen still listens meanwhile, so
    // further taps in that time are dropped here.
    if (message < 0 || leaving)
        return;
    switch (message)
    {
        case kRankingClick: Leave(GameText<ModeBackText>()); break;
        case kRankingArrow:
            Leave(GameText<ModeQuitText>());
            // Leaving the mode takes the panels away; the way back to the lobby keeps them.
            GameState::SlideOutPanels();
            break;
        case kRankingRevealDone: ShowChoices(); break;
        default: break;
    }
}

template<class Family>
void RankingStateOf<Family>::Leave(VString* command)
{
    leaving = true;
    LeaveResultsScreen(backKeyAction, leftMarker, rightMarker, rankingButton, command);
}

// Mode 15 creates no markers, so leftMarker stays null and the back key is not bound at the end.
template<class Family>
void RankingStateOf<Family>::ShowChoices()
{
    if constexpr (std::is_same_v<Family, Mode15::Family>)
        RandomSoundGroups::PlayGroup(kRankingSoundGroup);
    else
    {
        const float edge = GameTuning::screenEdgeX;
        leftMarker = NewEdgeMarker(GameText<ArrowMarkerText>(), Vector3 {0.0f, 0.0f, -90.0f}, Vector3 {-edge, 0.0f, 0.0f});
        rightMarker = NewEdgeMarker(GameText<ArrowMarkerText>(), Vector3 {0.0f, 0.0f, 90.0f}, Vector3 {edge, 0.0f, 0.0f});
    }
    rankingButton->Show();
    const int32_t winner = ranking->get_Count() > 0 ? ranking->get_Item(0) : -1;
    Analytics::ReportWinner(winner);
    Vaxo::Static<&GameState::backdropBatch>()->SetColorAndChildren(rankingButton->innerQuad, false, WinnerColor(winner));
    if (CameraRig* rig = Vaxo::Static<&GameState::cameraRig>())
    {
        // Lets go of the close-up that CrownWinner set on the winner.
        rig->keepTarget = false;
        rig->mode = kRankingDoneCameraMode;
    }
    if (leftMarker != nullptr)
        backKeyAction = BindBackKeyToMarker(leftMarker);
}

template<class Family>
void RankingStateOf<Family>::Register(const char* image)
{
    using S = RankingStateOf<Family>;
    Vaxo::Class<S>(image, Family::kNamespace, "RankingState")
        .template Implements<IActorState>()
        .template Implements<IMessageListener>()
        VAXO_FIELDS(S, startTime, leftMarker, rightMarker, rankingButton, ranking, leaving, revealsLeft, fanfareStep)
        VAXO_FIELDS(S, activeCount, backKeyAction)
        .template StaticField<&S::messageCases>("messageCases", kVFieldAttrPrivate)
        VAXO_METHODS(S, New, Enter, Execute, Exit, OnMessage, FanfareTime, RevealTime, Reveal, CrownWinner, Leave)
        VAXO_METHODS(S, ShowChoices);
}

// The member definitions live in this source file, so each family has to be instantiated here for
// other files to link against them.
#define INSTANTIATE_RANKING_STATE(Family) template struct RankingStateOf<Family>;
QUORL_FOR_EACH_MODE_FAMILY(INSTANTIATE_RANKING_STATE)
}
