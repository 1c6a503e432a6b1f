#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// Holds the screen on show and the screen asked for next (IGameScreen objects), and swaps them at
// a fixed point of the frame: the old screen exits, the assets nothing references any more are
// unloaded, the new screen enters. The stage calls LateStep from its update and StepAndSwitch
// from its frame step, so a screen that entered in a frame gets neither Update nor LateUpdate in it.
struct ScreenSwitcher : VObject
{
    bool justEntered;
    VObject* current;
    VObject* pending;

    static ScreenSwitcher* New();

    // A later request replaces an earlier one until the next step.
    void SetNext(VObject* screen) { pending = screen; }
    VObject* Current() { return current; }
    // The current screen's Update (unless it entered in this frame), then the pending change
    // when switching is allowed.
    void Step(bool allowSwitch);
    void StepAndSwitch() { Step(true); }
    // The current screen's LateUpdate (unless it entered in this frame); clears the entered mark.
    void LateStep();
    // Leaves the switcher without a screen; a pending request survives.
    void ExitCurrent();
};

// Declares IGameScreen and ScreenSwitcher in the game's script image.
void RegisterScreenSwitcherClasses(const char* image);
}
