#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode11/ModeFlags.h"

namespace Game::Mode11
{
struct Family
{
    using Flags = ModeFlags;
    static constexpr char kNamespace[] = "Mode11";
    static constexpr bool kHopsWorldObject = true;
    static constexpr bool kPlaysStartCue = true;
    static constexpr bool kSingleGame = false;
    static constexpr bool kAwardsLeader = true;
    static constexpr bool kPausesTimers = false;
    static constexpr bool kCornerGame = false;
    static constexpr bool kRemainingBeforeAdd = true;
    static constexpr bool kHasVisitor = true;
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
