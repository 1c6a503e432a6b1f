/*
 * Turns text commands from the bus into moves of an inner state machine, compiled once per mode
 * family. Enter subscribes and starts the lead-in, Execute passes updates to the current state,
 * and OnMessage picks the transition for a command. The state objects are made once in Init and
 * reused, so the code can tell which state is current by comparing pointers. Steps a family lacks
 * are dropped at compile time by its traits, and the pointers that belong to such steps stay null
 * there.
 */
#include "Game/Modes/Common/ModeDirector.h"

#include "Game/Characters/ArenaTarget.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Components/PickupSpawner.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Game/Modes/Common/EdgeProp.h"
#include "Game/Modes/Common/ModeController.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PauseState.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Modes/Common/PlayingState.h"
#include "Game/Modes/Common/RankingState.h"
#include "Game/Modes/Common/StandingsState.h"
#include "Game/Modes/Mode11/VisitorPortal.h"
#include "Game/Modes/Mode11/VisitorTimer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "ScriptingAPI/GameObject.h"

namespace Game
{
namespace
{
// Commands arrive on channel 4; channel 3 carries the exit up to the game state, and channel 5
// hands a pause request down to the mode's state.
constexpr int32_t kGameStateChannel = 3;
constexpr int32_t kModeStateChannel = 5;

// These numbers stay inside this file: the bus carries texts, and OnMessage translates them.
enum Command : int32_t
{
    kModeBack,
    kModeQuit,
    kResume,
    kPause,
    kEndLow,
    kEndHigh,
    kRestart,
    kPlay,
    kPauseRelay,
};

}

template<class Family>
ModeDirectorOf<Family>* ModeDirectorOf<Family>::New()
{
    // Init has to run before the director is handed out, because the transitions use the states
    // and the machine without null checks.
    auto* director = Vaxo::New<ModeDirectorOf>();
    director->Init();
    return director;
}

template<class Family>
void ModeDirectorOf<Family>::Init()
{
    // Pause, Resume and EndGame recognise these objects by address, so replacing one later would
    // break their tests.
    playState = PlayingStateOf<Family>::New();
    pauseState = PauseStateOf<Family>::New();
    standingsState = StandingsStateOf<Family>::New();
    controllerState = ModeControllerOf<Family>::New();
    rankingState = RankingStateOf<Family>::New();
    stateMachine = ActorStateMachine::New(this);
    savedState = nullptr;
    visitorActive = false;
    visitor = nullptr;
    portal = nullptr;
    visitorTimer = nullptr;
}

template<class Family>
void ModeDirectorOf<Family>::CreateVisitor()
{
    SpriteLayer* layer = Vaxo::Static<&GameState::worldSprites>();
    visitor = ArenaTarget::New(Vaxo::Static<&GameState::instance>(), layer);
    // The portal and the timer answer to the director that owns the visit.
    portal = VisitorPortal::New(this, layer, visitor);
    visitorTimer = VisitorTimer::New(this, layer);
    // The handlers are registered with the ArenaTarget class, not with this visitor, so
    // CreateVisitor must run once per director; the null check in Enter sees to that. Rescheduling
    // needs this director, while the two EdgeProp functions are static and are bound without a
    // target.
    ArenaTarget::add_TargetOut(Vaxo::Bind<VAction<>, &ModeDirectorOf::RescheduleVisitor>(this));
    ArenaTarget::add_PropWanted(Vaxo::Bind<VAction<>, &EdgeProp::Spawn>(nullptr));
    ArenaTarget::add_PropsCleared(Vaxo::Bind<VAction<>, &EdgeProp::FadeOutAll>(nullptr));
}

template<class Family>
bool ModeDirectorOf<Family>::IsVisitorPresent()
{
    // The visitor object outlives its visits, so its existence alone does not mean that it is in
    // the arena.
    return visitor != nullptr && visitor->HasModel();
}

template<class Family>
void ModeDirectorOf<Family>::RescheduleVisitor()
{
    // The timer is null in a family without a visitor; the flag is cleared either way.
    if (visitorTimer != nullptr)
        visitorTimer->Reschedule();
    visitorActive = false;
}

template<class Family>
void ModeDirectorOf<Family>::ResetVisitor()
{
    // CreateVisitor makes the visitor and the portal together, so this one test covers both.
    if (visitor == nullptr)
        return;
    EdgeProp::FadeOutAll();
    portal->Close();
    visitor->Reset();
    RescheduleVisitor();
}

template<class Family>
void ModeDirectorOf<Family>::Enter(VObject* /*owner*/)
{
    if constexpr (Family::kPausesTimers)
    {
        // One spawner per entry into the mode.
        PickupSpawner::DestroyInstance();
        PickupSpawner::Create();
    }
    if constexpr (Family::kHasVisitor)
        if (visitor == nullptr)
            CreateVisitor();
    // Subscribing before the lead-in is entered means that a command sent from that entry onwards
    // finds a listener.
    MessageDispatcher::AddListener(this, kCommandChannel);
    stateMachine->ChangeState(controllerState);
}

template<class Family>
void ModeDirectorOf<Family>::Execute()
{
    stateMachine->Update();
}

template<class Family>
void ModeDirectorOf<Family>::Exit()
{
    // Commands stop arriving before the players are reset, so none can start a transition in a
    // mode that is being left.
    MessageDispatcher::RemoveListener(this);
    ResetPlayers();
    // A player leaves the mode unmarked.
    ForEachPresentPlayer([](ICharacter* player) { player->SetMarkerVisible(false); });
}

template<class Family>
void ModeDirectorOf<Family>::ResetPlayers()
{
    ForEachPresentPlayer([](ICharacter* player) { player->Reset(); });
}

template<class Family>
void ModeDirectorOf<Family>::OnMessage(int32_t slot)
{
    // A listener is given only an index; the text and the vector are read from the dispatcher's
    // message array.
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    // A play message, for example, matches PlayText and gives kPlay (7), which leads to Play with
    // the message's vector. A text outside this list changes nothing.
    const int32_t command = TextCase<When<kModeBack, ModeBackText>,
                                     When<kModeQuit, ModeQuitText>,
                                     When<kResume, ResumeText>,
                                     When<kPause, PauseText>,
                                     When<kEndLow, EndLowText>,
                                     When<kEndHigh, EndHighText>,
                                     When<kRestart, RestartText>,
                                     When<kPlay, PlayText>,
                                     When<kPauseRelay, PauseRelayText>>(commandCases, message.text);
    // Pickups stop before the transition. This also happens for an end command that EndGame then
    // ignores.
    if (command == kModeBack || command == kModeQuit || command == kEndLow || command == kEndHigh)
        StopPickups();
    switch (command)
    {
    case kModeBack: LeaveMode(GameText<GameBackText>()); break;
    case kModeQuit: LeaveMode(GameText<GameQuitText>()); break;
    case kResume: Resume(); break;
    case kPause: Pause(); break;
    case kEndLow: EndGame(standingsState); break;
    case kEndHigh: EndGame(rankingState); break;
    case kRestart: stateMachine->ChangeState(controllerState); break;
    case kPlay: Play(message.vectorArg); break;
    // The director does not pause here. It forwards the request to the mode's state, which
    // decides; the lead-in controller answers with a command to leave or to pause.
    case kPauseRelay: MessageDispatcher::SendVector(kModeStateChannel, GameText<PauseRequestText>(), QuorlEngine::Vector3 {}); break;
    default: break;
    }
}

template<class Family>
void ModeDirectorOf<Family>::LeaveMode(VString* gameStateCommand)
{
    // The flag, the visit and the inner state are all cleared before the message goes out, so the
    // game state reacts to a mode that has already stopped.
    Family::Flags::modeFlag = false;
    if constexpr (Family::kHasVisitor)
        ResetVisitor();
    stateMachine->ChangeState(nullptr);
    MessageDispatcher::Send(kGameStateChannel, gameStateCommand);
}

template<class Family>
void ModeDirectorOf<Family>::Pause()
{
    // A second pause would save the pause state itself, and the resume would lead back into it.
    if (stateMachine->get_CurrentState() == pauseState)
        return;
    if constexpr (Family::kPausesTimers)
        CountdownTimer::PauseAll();
    // The current state must be read before the change; afterwards it would be the pause state
    // itself.
    savedState = stateMachine->get_CurrentState();
    stateMachine->ChangeState(pauseState);
    // The visitor needs no null check: Enter creates it before the director starts listening for
    // commands.
    if constexpr (Family::kHasVisitor)
        visitor->Pause();
}

template<class Family>
void ModeDirectorOf<Family>::Resume()
{
    // With nothing saved the resume would leave the mode without a state.
    if (savedState != nullptr)
    {
        // A saved lead-in is simply entered again and so starts over; only the playing state needs
        // the extra call below to continue where it stopped.
        stateMachine->ChangeState(savedState);
        if (savedState == playState)
        {
            static_cast<PlayingStateOf<Family>*>(playState)->Resume();
            if constexpr (Family::kHasVisitor)
                visitor->Resume();
        }
    }
    // This stands outside the saved-state test, so timers run again even if there was no state to
    // return to.
    if constexpr (Family::kPausesTimers)
        CountdownTimer::ResumeAll();
}

template<class Family>
void ModeDirectorOf<Family>::Play(QuorlEngine::Vector3 worldObjectPoint)
{
    // The flag is set first, so the playing state's entry already sees a running game. Begin then
    // marks a new game, where Resume calls the playing state's Resume after the same state change.
    Family::Flags::modeFlag = true;
    stateMachine->ChangeState(playState);
    static_cast<PlayingStateOf<Family>*>(playState)->Begin(worldObjectPoint);
    // Spawning is scheduled here and not in Enter, so no pickups are scheduled during the first
    // lead-in.
    if constexpr (Family::kPausesTimers)
        if (PickupSpawner* spawner = PickupSpawner::get_Instance(); QuorlEngine::Object::op_Implicit(spawner))
            spawner->Schedule();
}

template<class Family>
void ModeDirectorOf<Family>::StopPickups()
{
    if constexpr (Family::kPausesTimers)
        if (PickupSpawner* spawner = PickupSpawner::get_Instance(); QuorlEngine::Object::op_Implicit(spawner))
            spawner->StopSpawning();
}

template<class Family>
void ModeDirectorOf<Family>::EndGame(VObject* resultsState)
{
    // A late end of the game (in mode 13 a player may still fall out after the last one standing
    // was crowned) must not stage the results a second time over the ones on show.
    VObject* current = stateMachine->get_CurrentState();
    // Both results states are tested, so a kEndHigh that arrives while the standings are showing
    // is dropped as well and does not switch to the ranking.
    if (current == standingsState || current == rankingState)
        return;
    Family::Flags::modeFlag = false;
    stateMachine->ChangeState(resultsState);
    // The standings and the ranking begin without a visit.
    if constexpr (Family::kHasVisitor)
        ResetVisitor();
}

// The two interfaces let the director serve as a state of the outer machine and as a bus listener.
// The transition helpers, such as Pause and EndGame, are not declared to the script side and are
// reached through OnMessage.
template<class Family>
void ModeDirectorOf<Family>::Register(const char* image)
{
    using D = ModeDirectorOf<Family>;
    Vaxo::Class<D>(image, Family::kNamespace, "ModeDirector")
        .template Implements<IActorState>()
        .template Implements<IMessageListener>()
        VAXO_FIELDS(D, stateMachine, playState, pauseState, standingsState, controllerState, rankingState, savedState)
        VAXO_FIELDS(D, visitorActive, visitor, portal, visitorTimer)
        .template StaticField<&D::commandCases>("commandCases", kVFieldAttrPrivate)
        VAXO_METHODS(D, New, Enter, Execute, Exit, OnMessage, ResetPlayers, get_Visitor, set_Visitor, get_VisitorTimer)
        VAXO_METHODS(D, set_VisitorTimer, get_VisitorActive, MarkVisitorActive, IsVisitorPresent, RescheduleVisitor)
        VAXO_METHODS(D, ResetVisitor);
}

// The member definitions exist only in this source, so each family must be instantiated here for
// other sources to link. A new family has to be added to the list macro.
#define INSTANTIATE_DIRECTOR(Family) template struct ModeDirectorOf<Family>;
QUORL_FOR_EACH_MODE_FAMILY(INSTANTIATE_DIRECTOR)
}
