/*
 * Chooses the same steps as Mode15 but with its own flags type, so the two families' template
 * instances and modeFlag stay separate.
 */
#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/ModeDefault/ModeFlags.h"

namespace Game::ModeDefault
{
struct Family : FamilyOf<ModeFlags, "ModeDefault", FamilySteps {.hopsWorldObject = true, .playsStartCue = true, .awardsLeader = true, .cornerGame = true}>
{
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
