/*
 * Binds the shared mode templates to this mode's flags, leaving every step at its FamilySteps
 * default.
 */
#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode12/ModeFlags.h"

namespace Game::Mode12
{
struct Family : FamilyOf<ModeFlags, "Mode12", FamilySteps {}>
{
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
