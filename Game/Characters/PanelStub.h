#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteObject.h"

// The button of a computer-played slot without any graphics: its computer player presses and
// releases it, the flow switches that computer player on and off, and arming does nothing. The
// character reads `active` as it reads a panel's (0 held, 1 up).
namespace Game
{
struct ComputerPlayer;
struct ICharacter;

struct PanelStub : SpriteObject
{
    ComputerPlayer* autoPlayer;
    int32_t active;

    static PanelStub* New(VObject* owner, ICharacter* character);
    void Init(VObject* creator, ICharacter* character);
    void AutoPress() { active = 0; }
    void AutoRelease() { active = 1; }
    void Arm() {}
    void Disarm() {}
    void SwitchAutoPlayerOn();
    void SwitchAutoPlayerOff();
    int32_t get_Active() { return active; }
    void Tick();
    // Two operations a panel has that a stub answers by doing nothing.
    void StartPulsing() {}
    void StopPulsing() {}
};

void RegisterPanelStub(const char* image);
}
