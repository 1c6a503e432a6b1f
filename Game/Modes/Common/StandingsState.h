#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoList.h"

// The screen between the games of a match: it counts the finished game, reveals the players one
// every half second of game clock from last place to first, the leader always 4.5 s after the
// screen opened, and then offers the next-game button in the centre and an exit marker at the
// bottom and top edges. The first choice decides: the next game or leaving the mode, 0.5 s later.
// Mode 15 offers the button alone, and the back key does nothing there.
namespace Game
{
struct ActionButton;
struct ButtonWidget;

template<class Family>
struct StandingsStateOf : VObject
{
    static constexpr int32_t kModeStateChannel = 5;

    float startTime;
    ActionButton* leftMarker;
    ActionButton* rightMarker;
    ButtonWidget* continueButton;
    VList<int32_t>* ranking;
    bool handled;
    float nextRevealTime;
    int32_t revealIndex;
    // Never reset: the reveal clips alternate across the screens of a match.
    int32_t clipToggle;
    ServiceCallback* backKeyAction;

    static inline TextCaseTable* messageCases = nullptr;

    static StandingsStateOf* New();
    void Enter(VObject* owner);
    void Execute();
    void Exit();
    void OnMessage(int32_t slot);

    void Reveal();
    void Leave();
    void StartNextGame();
    void ShowChoices();

    static void Register(const char* image);
};
}
