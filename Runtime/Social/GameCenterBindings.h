#pragma once
#include "Runtime/Mono/InternalCallRegistration.h"

// The Game Center internal calls of QuorlEngine.SocialPlatforms.GameCenter: GameCenterPlatform's
// and GcLeaderboard's.
InternalCallModule GetGameCenterInternalCalls();
