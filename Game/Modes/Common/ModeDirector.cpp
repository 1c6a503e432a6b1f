#include "Game/Modes/Common/ModeDirector.h"

#include "Game/Core/GameTexts.h"
#include "Game/Flow/Arena/PickupSpawner.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Game/Modes/Common/LoggingState.h"
#include "Game/Modes/Common/ModeController.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Game/Modes/Common/PlayingState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
constexpr int32_t kGameStateChannel = 3;
constexpr int32_t kModeStateChannel = 5;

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

// The line a results slot writes when the director enters it: the family and the slot's role.
VString* EntryLine(const char* family, const char* role)
{
    return Vaxo::StringConcat(Vaxo::NewStringUtf8(family), Vaxo::NewStringUtf8(role));
}
}

template<class Family>
ModeDirectorOf<Family>* ModeDirectorOf<Family>::New()
{
    auto* director = static_cast<ModeDirectorOf*>(Vaxo::NewObject(VClassOf<ModeDirectorOf>::Get()));
    director->Init();
    return director;
}

template<class Family>
void ModeDirectorOf<Family>::Init()
{
    playState = PlayingStateOf<Family>::New();
    pauseState = LoggingState::New(EntryLine(Family::kNamespace, ModeDirectorPauseLogText));
    standingsState = LoggingState::New(EntryLine(Family::kNamespace, ModeDirectorStandingsLogText));
    controllerState = ModeControllerOf<Family>::New();
    rankingState = LoggingState::New(EntryLine(Family::kNamespace, ModeDirectorRankingLogText));
    stateMachine = ActorStateMachine::New(this);
    savedState = nullptr;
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
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    const int32_t command = TextCase<ModeBackText, ModeQuitText, ResumeText, PauseText, EndLowText, EndHighText, RestartText, PlayText,
                                     PauseRelayText>(commandCases, message.text);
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
    case kPauseRelay: MessageDispatcher::SendVector(kModeStateChannel, GameText<PauseRequestText>(), QuorlEngine::Vector3 {}); break;
    default: break;
    }
}

template<class Family>
void ModeDirectorOf<Family>::LeaveMode(VString* gameStateCommand)
{
    Family::Flags::modeFlag = false;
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
    savedState = stateMachine->get_CurrentState();
    stateMachine->ChangeState(pauseState);
}

template<class Family>
void ModeDirectorOf<Family>::Resume()
{
    // With nothing saved the resume would leave the mode without a state.
    if (savedState != nullptr)
    {
        stateMachine->ChangeState(savedState);
        if (savedState == playState)
            static_cast<PlayingStateOf<Family>*>(playState)->Resume();
    }
    if constexpr (Family::kPausesTimers)
        CountdownTimer::ResumeAll();
}

template<class Family>
void ModeDirectorOf<Family>::Play(QuorlEngine::Vector3 worldObjectPoint)
{
    Family::Flags::modeFlag = true;
    stateMachine->ChangeState(playState);
    static_cast<PlayingStateOf<Family>*>(playState)->Begin(worldObjectPoint);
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
    Family::Flags::modeFlag = false;
    stateMachine->ChangeState(resultsState);
}

template<class Family>
void ModeDirectorOf<Family>::Register(const char* image)
{
    using D = ModeDirectorOf<Family>;
    Vaxo::Class<D>(image, Family::kNamespace, "ModeDirector")
        .template Implements<IActorState>()
        .template Implements<IMessageListener>()
        .template Field<&D::stateMachine>("stateMachine")
        .template Field<&D::playState>("playState")
        .template Field<&D::pauseState>("pauseState")
        .template Field<&D::standingsState>("standingsState")
        .template Field<&D::controllerState>("controllerState")
        .template Field<&D::rankingState>("rankingState")
        .template Field<&D::savedState>("savedState")
        .template StaticField<&D::commandCases>("commandCases", kVFieldAttrPrivate)
        .template Method<&D::New>("New")
        .template Method<&D::Enter>("Enter")
        .template Method<&D::Execute>("Execute")
        .template Method<&D::Exit>("Exit")
        .template Method<&D::OnMessage>("OnMessage")
        .template Method<&D::ResetPlayers>("ResetPlayers");
}

#define INSTANTIATE_DIRECTOR(Family) template struct ModeDirectorOf<Family>;
QUORL_FOR_EACH_MODE_FAMILY(INSTANTIATE_DIRECTOR)
}
