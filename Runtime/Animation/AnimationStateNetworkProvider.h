#pragma once
#include "Runtime/Objects/IAnimationStateNetworkProvider.h"

// The animation module's provider: state i of the component for record i.
class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider
{
public:
    // Builds the states first, so a freshly loaded component reports all its clips.
    int32_t GetStateCount(Animation& animation) override;
    void GetStates(Animation& animation, NetworkAnimationState* states, int32_t count) override;
    // Enables (restarting the state's clock) or stops each state, stores the weight as it is (a
    // fade goes on) and sets the time.
    void SetStates(Animation& animation, const NetworkAnimationState* states, int32_t count) override;
};
