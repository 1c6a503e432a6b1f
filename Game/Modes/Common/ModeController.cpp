/*
 * Runs the lead-in of a game for each mode family. Enter readies the players and the shared game
 * state, Execute waits for the panels to rest, and BeginIntro then posts the whole countdown at
 * once as delayed messages. The bus brings the steps back to OnMessage one by one, while the last
 * goes to the director's channel to start play. A pause request cuts this short by dropping what
 * is pending and sending the director another command. Enter adds the listener and Exit removes
 * it, so steps reach the controller only in between.
 */
#include "Game/Modes/Common/ModeController.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeChannels.h"

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Core/ModeClips.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/ModePanels.h"
#include "Game/Modes/Common/PauseDisplays.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Screens/CaptionButton.h"
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kStartAmount = 9000;
constexpr int32_t kFirstCount = 3;
constexpr float kSparkHeight = 1.25f;
constexpr float kLeadInSparkSeconds = 0.9f;
constexpr float kPointRange = 0.7f;
// Compared with a squared distance, which saves a square root: 0.25 means half a unit.
constexpr float kMinPointDistanceSquared = 0.25f;
// The last game of a match marks the player in last place from its lead-in on.
constexpr int32_t kLastPlaceRound = 3;

enum MessageCase : int32_t
{
    kShowPauseButtons,
    kPauseRequest,
    kCountdownTick,
    kMusicCue,
    kPanelSignal,
    kPanelRefresh,
};

void SparkOver(ICharacter* player)
{
    Vector3 position = player->GetPosition();
    position.y += kSparkHeight;
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::spawnPrefab>(), position, kLeadInSparkSeconds);
}

// A player who left the arena (or never stood on it since the lobby) starts again on its corner.
void PutInPlay(int32_t slot, ICharacter* player)
{
    constexpr int32_t kInPlay = 1;
    if (!player->IsSpawned())
        GameState::PlaceAtCorner(slot);
    // Runs for every player, after the placing, so that one who had left is already on its corner.
    // A player who is still spawned keeps its position.
    player->Stun(kInPlay);
}

void PostIntroStep(int32_t channel, VString* text, int32_t step, Vector3 point, float delay)
{
    MessageDispatcher::SendDelayed(channel, text, step, -1.0f, point, delay);
}
}

template<class Family>
ModeControllerOf<Family>* ModeControllerOf<Family>::New()
{
    return Vaxo::New<ModeControllerOf>();
}

// The owner must be the director of the same family: a family with a visitor casts it to that type
// to reset the visit.
template<class Family>
void ModeControllerOf<Family>::Enter(VObject* owner)
{
    // Mode 5 (a game of the default family) keeps the world object for its corner run.
    if (GameState::IsMode5())
        Vaxo::Static<&GameState::worldObject>()->ResetCornerState();
    else
        Vaxo::Static<&GameState::worldObject>()->Drop();
    VList<int32_t>* joined = Vaxo::Static<&GameState::joinedPlayers>();
    // A missing list skips the loop and a slot without a character is passed over; the rest of the
    // entry still runs.
    for (int32_t i = 0; joined != nullptr && i < joined->get_Count(); ++i)
    {
        const int32_t slot = joined->get_Item(i);
        ICharacter* player = PlayerInSlot(slot);
        if (player == nullptr)
            continue;
        PutInPlay(slot, player);
        SparkOver(player);
        // The marker is only switched on here, for the leader; it is not switched off for the
        // others.
        if (slot == Vaxo::Static<&GameState::leader>())
            player->SetMarkerVisible(true);
        if (Vaxo::Static<&GameState::round>() == kLastPlaceRound)
            GameState::CheckLastPlace(slot);
    }
    // -1 is no player's index, so no player noted in the previous game is carried into this one.
    Vaxo::Static<&GameState::focusPlayer>() = -1;
    Vaxo::Static<&GameState::lastPlayer>() = -1;
    Vaxo::Static<&GameState::secondsElapsed>() = 0;
    Vaxo::Static<&GameState::worldObject>()->pickable = true;
    Vaxo::Static<&GameState::cameraRig>()->mode = CameraRig::kLeadInMode;
    // Has to come before the intro is posted, since its steps come back on this channel.
    MessageDispatcher::AddListener(this, kModeStateChannel);
    GameState::RestoreJoinedPanels();
    if constexpr (Family::kSingleGame)
        GameState::ForEachPlayer(Vaxo::Bind<PlayerAction, &ModeControllerOf::GiveStartAmount>(nullptr));
    GameState::RestoreJoinedPanels();
    // Both flags are cleared on entry, so a controller that is entered again plays a new intro and
    // accepts a new pause request.
    introStarted = false;
    pauseRequested = false;
    SaveData::RaiseMatchStarted();
    // A lead-in starts without a visit.
    if constexpr (Family::kHasVisitor)
        static_cast<ModeDirectorOf<Family>*>(Vaxo::CastClass(owner, VClassOf<ModeDirectorOf<Family>>::Get()))->ResetVisitor();
}

template<class Family>
void ModeControllerOf<Family>::GiveStartAmount(ICharacter* player)
{
    // The amount is added, not set: a player who comes in with 0 starts at 9000, one with 500 at
    // 9500.
    player->AddScore(kStartAmount);
}

template<class Family>
void ModeControllerOf<Family>::Execute()
{
    // The intro waits for the first frame on which no panel moves.
    if (introStarted || ModePanels::AnyPanelBusy())
        return;
    // Only Enter clears this flag, so one entry posts one intro, however many frames follow.
    introStarted = true;
    BeginIntro();
}

// Counted from this call, the panels pulse after 1 second, their texts are refreshed and the pause
// buttons appear after 2, the counts 3, 2 and 1 follow after 4, 5 and 6, and play starts after 7.
template<class Family>
void ModeControllerOf<Family>::BeginIntro()
{
    // OnMessage reads no argument for these three steps, so the number has no effect there.
    constexpr int32_t kNoStep = 3;
    PostIntroStep(kModeStateChannel, GameText<PanelSignalText>(), kNoStep, Vector3 {}, 1.0f);
    PostIntroStep(kModeStateChannel, GameText<PanelRefreshText>(), kNoStep, Vector3 {}, 2.0f);
    PostIntroStep(kModeStateChannel, GameText<ShowPauseButtonsText>(), kNoStep, Vector3 {}, 2.0f);
    // The hopping families show the world object at three points during the countdown; the
    // fourth goes with the command that starts play.
    Vector3 point {};
    // Each call remembers its point, so that the next one is drawn away from it. The first is
    // drawn away from the origin, where the point starts. Families that do not hop send the origin
    // each time.
    const auto nextPoint = [&point] {
        if constexpr (Family::kHopsWorldObject)
            point = RandomPointAwayFrom(point);
        return point;
    };
    PostIntroStep(kModeStateChannel, GameText<CountdownTickText>(), 3, nextPoint(), 4.0f);
    PostIntroStep(kModeStateChannel, GameText<CountdownTickText>(), 2, nextPoint(), 5.0f);
    PostIntroStep(kModeStateChannel, GameText<CountdownTickText>(), 1, nextPoint(), 6.0f);
    // Goes to the director's channel, not to this controller: the director ends the lead-in.
    PostIntroStep(kDirectorChannel, GameText<PlayText>(), -1, nextPoint(), 7.0f);
    ModePanels::ShowMatchPages();
}

// Draws x and z between -0.7 and 0.7 and keeps the first point at least half a unit from the
// previous one, so that a hop can be seen.
template<class Family>
Vector3 ModeControllerOf<Family>::RandomPointAwayFrom(Vector3 previous)
{
    Vector3 candidate {};
    // Bounded: after that many draws the last candidate is taken as it is.
    for (int32_t draw = 0; draw < kMaxPointDraws; ++draw)
    {
        const float x = QuorlEngine::Random::Range(-kPointRange, kPointRange);
        const float z = QuorlEngine::Random::Range(-kPointRange, kPointRange);
        candidate = Vector3 {x, 0.0f, z};
        const float dx = x - previous.x;
        const float dy = -previous.y;
        const float dz = z - previous.z;
        // From the origin, a draw of (0.3, 0.3) gives 0.18 and is drawn again, while (0.4, 0.4)
        // gives 0.32 and is kept.
        if (dx * dx + dy * dy + dz * dz >= kMinPointDistanceSquared)
            break;
    }
    return candidate;
}

template<class Family>
void ModeControllerOf<Family>::OnMessage(int32_t slot)
{
    // The slot is an index into the dispatcher's message array, not a player's slot.
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    switch (TextCase<When<kShowPauseButtons, ShowPauseButtonsText>,
                     When<kPauseRequest, PauseRequestText>,
                     When<kCountdownTick, CountdownTickText>,
                     When<kMusicCue, MusicCueText>,
                     When<kPanelSignal, PanelSignalText>,
                     When<kPanelRefresh, PanelRefreshText>>(messageCases,
                                                                                                                           message.text))
    {
    case kShowPauseButtons: ShowPauseButtons(); break;
    case kPanelSignal: ModePanels::PulseJoinedPanels(); break;
    case kPanelRefresh: ModePanels::RefreshJoinedPanelTexts(); break;
    case kPauseRequest: TakePauseRequest(); break;
    // The one step that uses its arguments: the count and the point posted with it.
    case kCountdownTick: CountdownTick(message.intArg, message.vectorArg); break;
    case kMusicCue: GameAudio::StopChannel(GameText<MusicChannelName>()); break;
    default: break;
    }
}

// Runs 2 seconds into the intro. Until then both button fields are null, which a pause request has
// to allow for.
template<class Family>
void ModeControllerOf<Family>::ShowPauseButtons()
{
    pauseButtonA = NewPauseDisplay();
    pauseButtonB = NewPauseDisplay();
    // A debug build keeps the side edges free for its own buttons: the pause buttons go to the
    // bottom and the top.
    if (QuorlEngine::Debug::get_isDebugBuild())
    {
        const float edge = GameTuning::screenEdgeY;
        PlacePauseDisplay(pauseButtonA, Vector3 {}, Vector3 {0.0f, -edge, 0.0f});
        PlacePauseDisplay(pauseButtonB, Vector3 {0.0f, 0.0f, 180.0f}, Vector3 {0.0f, edge, 0.0f});
    }
    else
    {
        const float edge = GameTuning::screenEdgeX;
        PlacePauseDisplay(pauseButtonA, Vector3 {0.0f, 0.0f, -90.0f}, Vector3 {-edge, 0.0f, 0.0f});
        PlacePauseDisplay(pauseButtonB, Vector3 {0.0f, 0.0f, 90.0f}, Vector3 {edge, 0.0f, 0.0f});
    }
    BouncePauseDisplayIn(pauseButtonA);
    BouncePauseDisplayIn(pauseButtonB);
    GameAudio::StopChannel(GameText<LoopChannelName>());
    // No clip comes back for a round below 1, and then nothing is announced.
    if (QuorlEngine::AudioClip* announcement = ModeClips::RoundAnnouncement(Vaxo::Static<&GameState::round>()); QuorlEngine::Object::op_Implicit(announcement))
        GameAudio::PlayClip(announcement, 1.0f);
}

template<class Family>
void ModeControllerOf<Family>::TakePauseRequest()
{
    if (pauseRequested)
        return;
    // A second request, from the other button for example, would otherwise cancel the command that
    // the first one has just posted.
    pauseRequested = true;
    if (pauseButtonA != nullptr)
        ShrinkPauseDisplay(pauseButtonA);
    if (pauseButtonB != nullptr)
        ShrinkPauseDisplay(pauseButtonB);
    // The entry's sparks expire now, so that dropping the rest of the intro cannot leave them.
    MessageDispatcher::DeliverPendingNow(kEffectExpiryChannel);
    // Drops the remaining counts and the play command, or the game would start in spite of the
    // pause. The director's command below has to be posted after this, or it would be dropped too.
    MessageDispatcher::CancelAllPending();
    // A pause in the first game's lead-in takes the players back to the lobby, the scene fading away.
    const bool backToLobby = Vaxo::Static<&GameState::round>() == 1;
    if (backToLobby)
        GameState::FadeOutScene();
    VString* command = backToLobby ? GameText<ModeBackText>() : GameText<PauseText>();
    // The delay leaves the buttons time to shrink before the director acts. In round 1 the command
    // is the one back to the lobby, in later rounds the pause.
    MessageDispatcher::SendDelayed(kDirectorChannel, command, -1, -1.0f, Vector3 {}, kCommandDelaySeconds);
}

template<class Family>
void ModeControllerOf<Family>::CountdownTick(int32_t tick, Vector3 point)
{
    // Mode 5's lead-in has a voice on its first count.
    if constexpr (Family::kCornerGame)
        if (tick == kFirstCount && GameState::IsMode5())
            GameState::PlayRandomVoice();
    if constexpr (Family::kHopsWorldObject)
    {
        // The object appears at the point posted with this count, turned by a random whole number
        // of degrees, and then starts to fade towards 0.
        Vaxo::Static<&GameState::worldObject>()->PlaceAt(point.x, point.y, point.z, static_cast<float>(QuorlEngine::Random::RangeInt(-180, 180)));
        Vaxo::Static<&GameState::worldObject>()->FadeTo(0.0f);
    }
    GameAudio::PlayClip(ModeClips::Countdown(), 1.0f);
}

template<class Family>
void ModeControllerOf<Family>::Exit()
{
    MessageDispatcher::RemoveListener(this);
    FreePauseDisplay(pauseButtonA);
    FreePauseDisplay(pauseButtonB);
    // Cleared so that a pause request early in the next lead-in, before new buttons exist, finds
    // null and does not shrink freed ones.
    pauseButtonA = nullptr;
    pauseButtonB = nullptr;
}

// All families register the same class name, each in its own namespace, with the members the
// script side can reach by name.
template<class Family>
void ModeControllerOf<Family>::Register(const char* image)
{
    using C = ModeControllerOf<Family>;
    Vaxo::Class<C>(image, Family::kNamespace, "ModeController")
        .template Implements<IActorState>()
        .template Implements<IMessageListener>()
        VAXO_FIELDS(C, pauseButtonA, pauseButtonB, introStarted, pauseRequested)
        .template StaticField<&C::messageCases>("messageCases", kVFieldAttrPrivate)
        VAXO_METHODS(C, New, Enter, Execute, Exit, OnMessage, BeginIntro, RandomPointAwayFrom, GiveStartAmount);
}

// The member functions are defined in this source file, so other files can link to them only for
// the families instantiated here.
#define INSTANTIATE_CONTROLLER(Family) template struct ModeControllerOf<Family>;
QUORL_FOR_EACH_MODE_FAMILY(INSTANTIATE_CONTROLLER)
}
