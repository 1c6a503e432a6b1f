#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Services/SaveData.h"

// The screen of a paused game: the continue button in the centre and an exit marker at each side
// edge, for the players on either side of the device. The first choice decides (the marker's
// message comes 0.2 s after its tap, the button's click at once): continue resumes the game
// 1.5 s later, exit leaves the mode 0.5 s later. The back key taps the left marker.
namespace Game
{
struct ActionButton;
struct ButtonWidget;

template<class Family>
struct PauseStateOf : VObject
{
    static constexpr int32_t kModeStateChannel = 5;

    ActionButton* leftMarker;
    ActionButton* rightMarker;
    ButtonWidget* continueButton;
    bool handled;
    // The back key's tap of the left marker, held while the screen waits for its choice.
    ServiceCallback* backKeyAction;

    static inline TextCaseTable* choiceCases = nullptr;

    static PauseStateOf* New();
    void Enter(VObject* owner);
    void Execute() {}
    void Exit();
    void OnMessage(int32_t slot);
    void Quit();
    void Resume();

    static void Register(const char* image);
};
}
