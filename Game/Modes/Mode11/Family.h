/*
 * Binds the shared mode templates to this mode's flags and steps; hasVisitor and
 * remainingBeforeAdd are switched on along with the start cue.
 */
#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode11/ModeFlags.h"

namespace Game::Mode11
{
struct Family : FamilyOf<ModeFlags, "Mode11", FamilySteps {.hopsWorldObject = true, .playsStartCue = true, .awardsLeader = true, .remainingBeforeAdd = true, .hasVisitor = true}>
{
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
