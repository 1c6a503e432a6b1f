/*
 * Binds the shared mode templates to this mode's flags, with singleGame the only step set
 * explicitly.
 */
#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode13/ModeFlags.h"

namespace Game::Mode13
{
struct Family : FamilyOf<ModeFlags, "Mode13", FamilySteps {.singleGame = true}>
{
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
