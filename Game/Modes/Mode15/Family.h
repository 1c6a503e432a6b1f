/*
 * Binds the shared mode templates to this mode's flags, adding cornerGame to the world-object hop,
 * start cue and leader award.
 */
#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode15/ModeFlags.h"

namespace Game::Mode15
{
struct Family : FamilyOf<ModeFlags, "Mode15", FamilySteps {.hopsWorldObject = true, .playsStartCue = true, .awardsLeader = true, .cornerGame = true}>
{
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
