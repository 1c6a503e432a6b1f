#pragma once
#include <cstdint>

#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Modes/Common/ModeFamily.h"
#include "ScriptingAPI/Vectors.h"

// The director of a game-mode family: the game state's current state while the family's mode
// runs. It owns an inner machine over five states (the lead-in controller, the playing state, the
// pause, the standings between games and the final ranking) and moves it on the mode-flow
// commands of channel 4; leaving the mode hands control back to the game state on channel 3.
// While a game is played the family's mode flag is set.
namespace Game
{
struct ArenaTarget;
struct VisitorPortal;
struct VisitorTimer;

template<class Family>
struct ModeDirectorOf : VObject
{
    static constexpr int32_t kCommandChannel = 4;

    ActorStateMachine* stateMachine;
    VObject* playState;
    VObject* pauseState;
    VObject* standingsState;
    VObject* controllerState;
    VObject* rankingState;
    // The state a pause left; null until the first pause.
    VObject* savedState;
    // The visit of a family with a visitor (null in the others): a visit is under way from the
    // portal's opening until it is rescheduled; the visitor, its portal and the timer that calls
    // it are made at the first entry, when the arena's layer is there, and live as long as the
    // director.
    bool visitorActive;
    ArenaTarget* visitor;
    VisitorPortal* portal;
    VisitorTimer* visitorTimer;

    static inline TextCaseTable* commandCases = nullptr;

    static ModeDirectorOf* New();
    void Init();

    void Enter(VObject* owner);
    void Execute();
    void Exit();
    void OnMessage(int32_t slot);

    // Every present player's reset.
    static void ResetPlayers();

    ArenaTarget* get_Visitor() { return visitor; }
    void set_Visitor(ArenaTarget* target) { visitor = target; }
    VisitorTimer* get_VisitorTimer() { return visitorTimer; }
    void set_VisitorTimer(VisitorTimer* timer) { visitorTimer = timer; }
    bool get_VisitorActive() { return visitorActive; }
    void MarkVisitorActive() { visitorActive = true; }
    bool IsVisitorPresent();
    // The visit is over: the next call is 12 to 16 s away.
    void RescheduleVisitor();
    // Ends any visit: the edge props fade, the portal closes, the visitor leaves.
    void ResetVisitor();

    // Declares the family's director in the script image.
    static void Register(const char* image);

private:
    void LeaveMode(VString* gameStateCommand);
    void Pause();
    void Resume();
    void Play(QuorlEngine::Vector3 worldObjectPoint);
    void EndGame(VObject* resultsState);
    // Play stops: the pick-up spawner of a family that has one clears its pickups.
    void StopPickups();
    void CreateVisitor();
};
}
