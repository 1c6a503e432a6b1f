/*
 * Copies animation state between an Animation component and an array of network records, pairing
 * them by position. Reading and writing both bound their loop with UsableCount. When the array is
 * longer than the state list, its tail is neither filled nor applied; when it is shorter, the
 * remaining states keep their values.
 */
#include "Runtime/Animation/AnimationStateNetworkProvider.h"

#include <algorithm>

#include "Runtime/Animation/Animation.h"

namespace
{
// Records past the component's states are ignored.
int32_t UsableCount(Animation& animation, int32_t count)
{
    // With 3 states, a count of 5 gives 3 and a count of -1 gives 0.
    return std::clamp(count, 0, int32_t(animation.GetStates().size()));
}
}

int32_t AnimationStateNetworkProvider::GetStateCount(Animation& animation)
{
    return animation.GetStateCount();
}

void AnimationStateNetworkProvider::GetStates(Animation& animation, NetworkAnimationState* states, int32_t count)
{
    const dynamic_array<AnimationState*>& source = animation.GetStates();
    for (int32_t i = 0; i < UsableCount(animation, count); ++i)
    {
        states[i].enabled = source[i]->IsEnabled() ? 1 : 0;
        states[i].weight = source[i]->GetWeight();
        states[i].time = float(source[i]->GetTime());
    }
}

void AnimationStateNetworkProvider::SetStates(Animation& animation, const NetworkAnimationState* states, int32_t count)
{
    const dynamic_array<AnimationState*>& target = animation.GetStates();
    for (int32_t i = 0; i < UsableCount(animation, count); ++i)
    {
        AnimationState& state = *target[i];
        // Bit 0 alone decides: 3 enables the state, 2 stops it.
        state.SetEnabled((states[i].enabled & 1) != 0);
        state.SetWeight(states[i].weight);
        state.SetTime(states[i].time);
    }
}
