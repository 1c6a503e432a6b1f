#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Platform/Vaxo/VaxoObject.h"

// A flow state of two timed steps that then asks the game state to open the menu: entering it
// sends the first step (channel 4) after 1 s, the first step sends the second after 0.5 s, and the
// second sends the menu command (channel 3) after 0.6 s. Each entry starts the chain again;
// leaving stops listening, so steps still pending reach it no more. The game keeps one, which
// nothing enters.
namespace Game
{
struct IntroState : VObject
{
    // The two step texts, built on the first message.
    static inline TextCaseTable* stepCases = nullptr;

    static IntroState* New();

    void Enter(VObject* owner);
    void Execute() {}
    void Exit();
    void OnMessage(int32_t slot);
};

void RegisterIntroStateClass(const char* image);
}
