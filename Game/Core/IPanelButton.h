#pragma once
#include "Platform/Vaxo/VaxoVirtual.h"

namespace Game
{
// The button of a player's panel as its computer player and the game flow drive it: the computer
// presses and releases it, the flow arms and disarms it for a person's slot and switches the
// computer player on and off for the others. The order is the slot order.
struct IPanelButton
{
    void AutoPressSlot();
    void AutoReleaseSlot();
    void ArmSlot();
    void DisarmSlot();
    void SwitchAutoPlayerOnSlot();
    void SwitchAutoPlayerOffSlot();

    VAXO_DISPATCH(AutoPress, AutoPressSlot)
    VAXO_DISPATCH(AutoRelease, AutoReleaseSlot)
    VAXO_DISPATCH(Arm, ArmSlot)
    VAXO_DISPATCH(Disarm, DisarmSlot)
    VAXO_DISPATCH(SwitchAutoPlayerOn, SwitchAutoPlayerOnSlot)
    VAXO_DISPATCH(SwitchAutoPlayerOff, SwitchAutoPlayerOffSlot)
};
}
