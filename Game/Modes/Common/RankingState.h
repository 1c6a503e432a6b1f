#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoList.h"

// The final results of a match: a jingle and music start, the places are revealed from the last
// to the second on the game clock, each after its fanfare, the winner is celebrated, and 4 s
// later the results button and two arrow markers let the players leave: the button back to the
// mode's set-up, an arrow to the menu. Mode 15 shows the button alone.
namespace Game
{
struct ActionButton;
struct ButtonWidget;

template<class Family>
struct RankingStateOf : VObject
{
    static constexpr int32_t kModeStateChannel = 5;

    float startTime;
    ActionButton* leftMarker;
    ActionButton* rightMarker;
    ButtonWidget* rankingButton;
    VList<int32_t>* ranking;
    bool leaving;
    int32_t revealsLeft;
    int32_t fanfareStep;
    int32_t activeCount;
    ServiceCallback* backKeyAction;

    static inline TextCaseTable* messageCases = nullptr;

    static RankingStateOf* New();
    void Enter(VObject* owner);
    void Execute();
    void Exit();
    void OnMessage(int32_t slot);

    // Seconds after the entry at which fanfare `step` and the reveal with `revealsLeft` places
    // left are due; 0 (at once) for any other counter.
    static float FanfareTime(int32_t step);
    static float RevealTime(int32_t left);
    void Reveal();
    void CrownWinner();
    void Leave(VString* command);
    void ShowChoices();

    static void Register(const char* image);
};
}
