#include "Game/Modes/Common/PlayingState.h"
#include "Game/Modes/Common/ModeChannels.h"

#include "Game/Components/AppFocusWatcher.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/IGameModifier.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Widgets/TapZone.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Core/ModeClips.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PauseDisplays.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Modes/Mode11/VisitorPortal.h"
#include "Game/Screens/CaptionButton.h"
#include "Game/Services/Analytics.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kAchievementChannel = 14;
constexpr int32_t kPropCueChannel = 12;
constexpr int32_t kPanelEventChannel = 11;
constexpr int32_t kCarrierAward = 1000;
constexpr int32_t kNoCarrier = -1;
constexpr int32_t kExtraCarrier = 4;
constexpr int32_t kLastEndLowRound = 2;
constexpr float kCatchEffectLift = 1.25f;
constexpr float kCatchEffectLifetime = 0.9f;

// The lowest player slot the game state marked this frame, -1 when none is.
int32_t LowestFocusedSlot()
{
    VArrayOf<bool>* focused = Vaxo::Static<&GameState::focused>();
    for (int32_t slot = 0; focused != nullptr && slot < Vaxo::ArrayLength(focused); ++slot)
        if (Vaxo::ArrayAt<bool>(focused, slot))
            return slot;
    return -1;
}

// An integer as its decimal digits.
VString* DecimalText(int32_t value)
{
    return Vaxo::NewStringUtf8(std::to_string(value).c_str());
}

// The music layer channel of a player slot ("layer1" for slot 0).
VString* PlayerLayerName(int32_t slot) { return Vaxo::StringConcat(GameText<LayerChannelPrefix>(), DecimalText(slot + 1)); }
}

template<class Family>
PlayingStateOf<Family>* PlayingStateOf<Family>::New()
{
    return Vaxo::New<PlayingStateOf>();
}

template<class Family>
void PlayingStateOf<Family>::Enter(VObject* owner)
{
    if constexpr (Family::kHasVisitor)
    {
        director = Vaxo::CastClass(owner, VClassOf<ModeDirectorOf<Family>>::Get());
        // Back from a pause, the visit keeps its time.
        if (!Vaxo::Static<&GameState::paused>())
            static_cast<ModeDirectorOf<Family>*>(director)->RescheduleVisitor();
    }
    // Back from a pause the game goes on: only a game's start is reported.
    if (!Vaxo::Static<&GameState::paused>())
        ReportGameStart();
    leftDisplay = NewEdgeDisplay(-1.0f);
    rightDisplay = NewEdgeDisplay(1.0f);
    Vaxo::Static<&GameState::cameraRig>()->mode = CameraRig::kPlayMode;
    tapZone = TapZone::New(nullptr, Vaxo::Static<&GameState::screenSprites>(), GameText<TapZoneText>());
    MessageDispatcher::AddListener(this, kModeStateChannel);
    pauseRequested = false;
    // People's panels take their touches, the others' computer players take over, and everyone
    // may move.
    GameState::RefreshJoinedPanels();
    GameState::UnfreezeAll();
    // The corner families' world object waits for its first corner run.
    if constexpr (Family::kCornerGame)
        if (Vaxo::Static<&GameState::worldObject>() != nullptr)
            Vaxo::Static<&GameState::worldObject>()->StartCornerGame();
    MessageDispatcher::Send(kAchievementChannel, GameText<GameStartedText>());
    pauseAction = Vaxo::Bind<ServiceCallback, &PlayingStateOf::RequestPause>(this);
    BackButtonHandler::AddListener(pauseAction);
    AppFocusWatcher::AddResumeListener(pauseAction);
}

template<class Family>
void PlayingStateOf<Family>::Execute()
{
    if (CountSecond())
    {
        const int32_t length = Vaxo::Static<&GameState::roundSeconds>();
        const int32_t shownBeforeAdd = length - Vaxo::Static<&GameState::secondsElapsed>();
        ++Vaxo::Static<&GameState::secondsElapsed>();
        const int32_t elapsed = Vaxo::Static<&GameState::secondsElapsed>();
        if constexpr (Family::kCornerGame)
            if (QuorlEngine::Random::get_value() > 0.8f)
                MessageDispatcher::SendInt(kPropCueChannel, GameText<PropCueText>(), QuorlEngine::Random::RangeInt(0, 3));
        ShowRemaining(Family::kRemainingBeforeAdd ? shownBeforeAdd : length - elapsed);
        Warn(elapsed, length);
        if (elapsed >= length)
            EndGame();
    }
    if constexpr (Family::kAwardsLeader)
        AwardLeader();
}

template<class Family>
bool PlayingStateOf<Family>::CountSecond()
{
    const float clock = Vaxo::Static<&GameState::elapsedTime>();
    if (!(clock > lastTick + 1.0f))
        return false;
    lastTick += 1.0f;
    // A long frame, or a tick left from an earlier game, counts one second and starts afresh.
    if (clock > lastTick + 1.0f)
        lastTick = clock;
    return true;
}

template<class Family>
void PlayingStateOf<Family>::ShowRemaining(int32_t remaining)
{
    VString* text = DecimalText(remaining);
    leftDisplay->SetCaption(text);
    rightDisplay->SetCaption(text);
}

template<class Family>
void PlayingStateOf<Family>::Warn(int32_t elapsed, int32_t length)
{
    QuorlEngine::AudioClip* clip = nullptr;
    bool warn = true;
    if (length == elapsed + 30)
        clip = ModeClips::Warning();
    else if (length == elapsed + 20)
        clip = ModeClips::TwentySecondsLeft();
    else if (length == elapsed + 10)
        clip = ModeClips::TenSecondsLeft();
    else if (elapsed >= length - 5 && elapsed != length)
        clip = ModeClips::Warning();
    else
        warn = false;
    if (!warn)
        return;
    GameAudio::PlayClip(clip, 1.0f);
    leftDisplay->Pulse();
    rightDisplay->Pulse();
}

template<class Family>
void PlayingStateOf<Family>::EndGame()
{
    GameAudio::PlayClip(ModeClips::TimeUp(), 1.0f);
    // The running effects' expiries first, so their sprites are freed before the rest is dropped.
    MessageDispatcher::DeliverPendingNow(kEffectExpiryChannel);
    MessageDispatcher::CancelAllPending();
    const bool lastGame = Family::kSingleGame || Vaxo::Static<&GameState::round>() > kLastEndLowRound;
    MessageDispatcher::Send(kDirectorChannel, lastGame ? GameText<EndHighText>() : GameText<EndLowText>());
}

template<class Family>
void PlayingStateOf<Family>::Exit()
{
    DropPauseAction();
    MessageDispatcher::RemoveListener(this);
    FreePauseDisplay(leftDisplay);
    FreePauseDisplay(rightDisplay);
    Vaxo::Static<&GameState::screenSprites>()->FreeSprite(tapZone->spriteId);
    MessageDispatcher::CancelPending(kPanelEventChannel);
    if (pauseRequested)
        HoldForPause();
}

// The players stand still, the music keeps its place, and the jingle and the players' layers go
// quiet until the game resumes.
template<class Family>
void PlayingStateOf<Family>::HoldForPause()
{
    GameState::FreezeAll();
    GameState::SaveMusicPosition();
    if (QuorlEngine::AudioSource* third = Vaxo::Static<&GameAudio::channel2>())
        Vaxo::Static<&GameState::musicTime>() = third->get_time();
    GameAudio::StopChannel(GameText<LoopChannelName>());
    GameState::SilencePlayerSources();
}

// The milestone of the game's number; the first game also reports how many people play and the
// second modifier's choice. Every game of a match counts as a game played: the match total's
// report counts the first.
template<class Family>
void PlayingStateOf<Family>::ReportGameStart()
{
    Analytics::ReportRound(Vaxo::Static<&GameState::round>());
    if (Vaxo::Static<&GameState::round>() != 1)
    {
        SaveData::IncrementGamesPlayed();
        return;
    }
    int32_t people = 0;
    for (int32_t index = 0; index < Vaxo::Static<&GameState::joinedPlayers>()->get_Count(); ++index)
        if (ICharacter* player = PlayerInSlot(Vaxo::Static<&GameState::joinedPlayers>()->get_Item(index)); player != nullptr && player->IsPanelPageTwoOrFour())
            ++people;
    Analytics::ReportMatchTotal(people);
    Analytics::ReportOption(Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), 1));
}

template<class Family>
void PlayingStateOf<Family>::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    constexpr int32_t kPauseRequest = 0;
    constexpr int32_t kVisitor = 1;
    constexpr int32_t kTapZone = 2;
    switch (TextCase<When<kPauseRequest, PauseRequestText>,
                     When<kVisitor, VisitorText>,
                     When<kTapZone, TapZoneText>>(messageCases, message.text))
    {
        case kPauseRequest: AcceptPauseRequest(); break;
        case kTapZone: OnTapZone(); break;
        case kVisitor:
            if constexpr (Family::kHasVisitor)
                OpenPortal();
            break;
        default: break;
    }
}

// A touch of the tap zone pulses every player and the arena's overlays.
template<class Family>
void PlayingStateOf<Family>::OnTapZone()
{
    if (pauseRequested)
        return;
    ForEachPresentPlayer([](ICharacter* player) { player->StartPulse(); });
    Vaxo::Static<&GameState::arenaProp>()->Pulse();
    if (!GameTuning::lowMemoryDevice && Vaxo::Static<&GameState::centrePiece>() != nullptr)
        Vaxo::Static<&GameState::centrePiece>()->Pulse();
}

template<class Family>
void PlayingStateOf<Family>::OpenPortal()
{
    if (Vaxo::Static<&GameState::roundSeconds>() - GameState::secondsElapsed < kVisitSeconds)
        return;
    static_cast<ModeDirectorOf<Family>*>(director)->portal->Open();
}

template<class Family>
void PlayingStateOf<Family>::AcceptPauseRequest()
{
    // Both displays tapped, or a display and the back key: one pause.
    if (pauseRequested)
        return;
    ShrinkPauseDisplay(leftDisplay);
    ShrinkPauseDisplay(rightDisplay);
    MessageDispatcher::SendDelayed(kDirectorChannel, GameText<PauseText>(), -1, -1.0f, Vector3 {}, kPauseDelaySeconds);
    pauseRequested = true;
    Vaxo::Static<&GameState::paused>() = true;
}

template<class Family>
void PlayingStateOf<Family>::RequestPause()
{
    DropPauseAction();
    leftDisplay->Click();
}

template<class Family>
void PlayingStateOf<Family>::DropPauseAction()
{
    BackButtonHandler::RemoveListener(pauseAction);
    AppFocusWatcher::RemoveResumeListener(pauseAction);
}

template<class Family>
void PlayingStateOf<Family>::Begin(Vector3 worldObjectPoint)
{
    if constexpr (Family::kPlaysStartCue)
    {
        GameAudio::PlayClip(ModeClips::PlayStart(), 1.0f);
        GameState::PlaceWorldObjectRandomly(worldObjectPoint.x, worldObjectPoint.y, worldObjectPoint.z);
    }
    GameState::UnfreezeAll();
    ConfigureModifiers();
    // A game whose music is kept off leaves the music channel and its held place alone.
    if (!Vaxo::Static<&GameState::musicSuppressed>())
        GameState::RestartModeMusic();
    if (HasMusicLayers())
        GameState::StartMusicLayers();
}

// The families that play a start cue also play the players' music layers, but for mode 5, whose
// music comes with its corner run instead.
template<class Family>
bool PlayingStateOf<Family>::HasMusicLayers()
{
    if constexpr (Family::kPlaysStartCue)
        return !GameState::IsMode5();
    return false;
}

// Each slot's modifier takes its start flag and the game's number.
template<class Family>
void PlayingStateOf<Family>::ConfigureModifiers()
{
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(Vaxo::Static<&GameState::modifiers>()); ++slot)
        Vaxo::ArrayAt<IGameModifier*>(Vaxo::Static<&GameState::modifiers>(), slot)->Configure(Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::modifierEnabled>(), slot), Vaxo::Static<&GameState::round>());
}

template<class Family>
void PlayingStateOf<Family>::Resume()
{
    GameState::UnfreezeAll();
    Vaxo::Static<&GameState::paused>() = false;
    if (!Vaxo::Static<&GameState::musicSuppressed>() && ResumesModeMusic())
        GameState::ResumeMusic();
    // The players' music layers start again where the pause held them.
    if (HasMusicLayers())
        GameState::AfterResume();
}

// Mode 5's music belongs to its corner game, which resumes it only while the game is unfinished.
template<class Family>
bool PlayingStateOf<Family>::ResumesModeMusic()
{
    if constexpr (Family::kCornerGame)
        if (GameState::IsMode5())
            return Vaxo::Static<&GameState::worldObject>() != nullptr && Vaxo::Static<&GameState::worldObject>()->IsUnfinished();
    return true;
}

template<class Family>
void PlayingStateOf<Family>::AwardLeader()
{
    if constexpr (Family::kCornerGame)
        if (GameState::IsMode5())
        {
            AwardCornerCatch();
            return;
        }
    const int32_t carrier = Vaxo::Static<&GameState::focusPlayer>();
    if (carrier == kNoCarrier || carrier == kExtraCarrier)
        return;
    const float clock = Vaxo::Static<&GameState::elapsedTime>();
    if (!(clock > Vaxo::Static<&GameState::awardTime>() + 1.0f))
        return;
    // Through the game state, so the carrier's panel shows the award and the lead follows it.
    if (PlayerInSlot(carrier) != nullptr)
        GameState::ApplyPlayerAmount(kCarrierAward, carrier);
    Vaxo::Static<&GameState::awardTime>() += 1.0f;
    // No catch-up bursts after a long frame.
    if (clock > Vaxo::Static<&GameState::awardTime>() + 1.0f)
        Vaxo::Static<&GameState::awardTime>() = clock;
}

// The world object's catch in the corner game marks its catcher for one frame; the lowest
// marked player wins the catch once, since the object is no longer catchable until its next run.
template<class Family>
void PlayingStateOf<Family>::AwardCornerCatch()
{
    const int32_t catcher = LowestFocusedSlot();
    if (catcher < 0)
        return;
    ICharacter* player = PlayerInSlot(catcher);
    if (!GameAudio::IsChannelPlaying(PlayerLayerName(catcher)) && player != nullptr)
    {
        GameState::MarkModeFivePlayer(catcher);
        EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), player->GetPosition() + Vector3::get_up() * kCatchEffectLift,
                          kCatchEffectLifetime);
    }
    GameState::ApplyPlayerAmount(kCarrierAward, catcher);
    WorldObject::CreditTake(catcher);
}

template<class Family>
void PlayingStateOf<Family>::Register(const char* image)
{
    using S = PlayingStateOf<Family>;
    Vaxo::Class<S>(image, Family::kNamespace, "PlayingState")
        .template Implements<IActorState>()
        .template Implements<IMessageListener>()
        VAXO_FIELDS(S, leftDisplay, rightDisplay, tapZone, lastTick, pauseRequested)
        .template Field<&S::pauseAction>("pauseAction", kVFieldAttrPrivate)
        .template Field<&S::director>("director", kVFieldAttrPrivate)
        .template StaticField<&S::messageCases>("messageCases", kVFieldAttrPrivate)
        VAXO_METHODS(S, New, Enter, Execute, Exit, OnMessage, RequestPause, Begin, Resume, AwardLeader)
        VAXO_METHODS(S, AwardCornerCatch);
}

#define INSTANTIATE_PLAYING_STATE(Family) template struct PlayingStateOf<Family>;
QUORL_FOR_EACH_MODE_FAMILY(INSTANTIATE_PLAYING_STATE)
}
