#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Services/SaveData.h"
#include "ScriptingAPI/Vectors.h"

// The running game of a mode: counts the game's whole seconds on the game clock, shows the
// remaining seconds on two time displays at the screen's side edges (each a pause button),
// sounds the warnings before the end, turns the back key and the return from the background into
// a pause request, hands an accepted request to the director as a pause and, when the time is
// up, asks the director for the standings between games or the final ranking.
namespace Game
{
struct CaptionButton;
struct TapZone;

template<class Family>
struct PlayingStateOf : VObject
{
    static constexpr int32_t kModeStateChannel = 5;
    static constexpr float kPauseDelaySeconds = 0.25f;
    // Seconds a game must still have for a visitor to come.
    static constexpr int32_t kVisitSeconds = 6;

    CaptionButton* leftDisplay;
    CaptionButton* rightDisplay;
    TapZone* tapZone;
    // Game-clock time of the last counted second; kept across games, so a stale value is dropped
    // on the first frame of the next.
    float lastTick;
    // A pause request was accepted during this entry.
    bool pauseRequested;
    // The back-key and return-from-background action, held while the state is current.
    ServiceCallback* pauseAction;
    // The director that runs this state, for a family with a visitor.
    VObject* director;

    static inline TextCaseTable* messageCases = nullptr;

    static PlayingStateOf* New();

    void Enter(VObject* owner);
    void Execute();
    void Exit();
    void OnMessage(int32_t slot);
    void RequestPause();

    // The director's start of a game (the point is the world object's first place) and its
    // return from a pause.
    void Begin(QuorlEngine::Vector3 worldObjectPoint);
    static void ConfigureModifiers();
    void Resume();
    // 1000 to the world object's carrier for every second of play it carries it.
    static void AwardLeader();
    static void AwardCornerCatch();

    static void Register(const char* image);

private:
    bool CountSecond();
    void ShowRemaining(int32_t remaining);
    void Warn(int32_t elapsed, int32_t length);
    void EndGame();
    void AcceptPauseRequest();
    void OpenPortal();
    void OnTapZone();
    void HoldForPause();
    void ReportGameStart();
    static bool ResumesModeMusic();
    static bool HasMusicLayers();
    void DropPauseAction();
};
}
