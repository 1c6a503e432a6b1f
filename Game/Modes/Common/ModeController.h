#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Modes/Common/ModeFamily.h"
#include "ScriptingAPI/Vectors.h"

// The lead-in of a game: the director's first state on every visit, every restart and every
// resume of a paused lead-in. On entry it puts the players in play with a spark over each and
// resets the game's counters; on its first frame it schedules the intro on the bus (a panel
// signal, a panel refresh, two pause buttons bouncing in with the game's announcement, a
// three-step countdown and the command that starts play). A pause request during the lead-in
// cancels the rest and asks the director to leave the mode (first game) or to pause.
namespace Game
{
struct CaptionButton;
struct ICharacter;

template<class Family>
struct ModeControllerOf : VObject
{
    static constexpr int32_t kModeStateChannel = 5;
    static constexpr int32_t kMaxPointDraws = 1000;
    static constexpr float kCommandDelaySeconds = 1.0f;

    CaptionButton* pauseButtonA;
    CaptionButton* pauseButtonB;
    // The intro has been scheduled since the last entry.
    bool introStarted;
    // A pause request was taken during this entry: a second one (the other button, or a relayed
    // request) would ask the director twice.
    bool pauseRequested;

    static inline TextCaseTable* messageCases = nullptr;

    static ModeControllerOf* New();

    void Enter(VObject* owner);
    void Execute();
    void Exit();
    void OnMessage(int32_t slot);

    void BeginIntro();
    // A random point of the arena's centre square at least 0.5 from the previous one.
    static QuorlEngine::Vector3 RandomPointAwayFrom(QuorlEngine::Vector3 previous);
    // The single-game family's start amount, for every slot of the game state.
    static void GiveStartAmount(ICharacter* player);

    static void Register(const char* image);

private:
    void ShowPauseButtons();
    void TakePauseRequest();
    // The count's clip; the hopping families first show the world object at the tick's point.
    void CountdownTick(int32_t tick, QuorlEngine::Vector3 point);
};
}
