#pragma once
#include <cstdint>

class Animation;

// The playback of one animation state as the legacy networking exchanges it.
struct NetworkAnimationState
{
    uint8_t enabled = 0; // lowest bit: the state plays
    float weight = 0.0f;
    float time = 0.0f;
};

// How the networking reads and writes the states of an observed Animation without knowing the
// animation classes. The animation module registers one (GetAnimationStateNetworkProvider).
// Records are in the order of the component's states; count must not exceed the state count.
class IAnimationStateNetworkProvider
{
public:
    virtual int32_t GetStateCount(Animation& animation) = 0;
    virtual void GetStates(Animation& animation, NetworkAnimationState* states, int32_t count) = 0;
    virtual void SetStates(Animation& animation, const NetworkAnimationState* states, int32_t count) = 0;

protected:
    ~IAnimationStateNetworkProvider() = default;
};
