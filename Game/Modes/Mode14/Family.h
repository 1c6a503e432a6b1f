#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode14/ModeFlags.h"

namespace Game::Mode14
{
struct Family
{
    using Flags = ModeFlags;
    static constexpr char kNamespace[] = "Mode14";
    static constexpr bool kHopsWorldObject = true;
    static constexpr bool kPlaysStartCue = true;
    static constexpr bool kSingleGame = false;
    static constexpr bool kAwardsLeader = true;
    static constexpr bool kPausesTimers = true;
    static constexpr bool kCornerGame = false;
    static constexpr bool kRemainingBeforeAdd = false;
    static constexpr bool kHasVisitor = false;
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
