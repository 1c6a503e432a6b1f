/*
 * Binds the shared mode templates to this mode's flags; of the numbered families here, it alone
 * sets pausesTimers.
 */
#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode14/ModeFlags.h"

namespace Game::Mode14
{
struct Family : FamilyOf<ModeFlags, "Mode14", FamilySteps {.hopsWorldObject = true, .playsStartCue = true, .awardsLeader = true, .pausesTimers = true}>
{
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
