#pragma once
#include "Game/Modes/Common/ModeFamily.h"
#include "Game/Modes/Mode12/ModeFlags.h"

namespace Game::Mode12
{
struct Family
{
    using Flags = ModeFlags;
    static constexpr char kNamespace[] = "Mode12";
    static constexpr bool kHopsWorldObject = false;
    static constexpr bool kPlaysStartCue = false;
    static constexpr bool kSingleGame = false;
    static constexpr bool kAwardsLeader = false;
    static constexpr bool kPausesTimers = false;
    static constexpr bool kCornerGame = false;
    static constexpr bool kRemainingBeforeAdd = false;
    static constexpr bool kHasVisitor = false;
};

using ModeDirector = ModeDirectorOf<Family>;
using PlayingState = PlayingStateOf<Family>;
using ModeController = ModeControllerOf<Family>;
}
