#pragma once
#include <cstdint>

// How a mixer turns its parameter values into what the kit plays: decibels into gains, and the
// curves along which a snapshot transition moves each value.
namespace AudioMixerValues
{
constexpr float kSilentDecibels = -80.0f;

// 0 at -80 dB and below, else 10^(dB / 20), with the mixer's fast power of two.
float DecibelsToGain(float decibels);

enum TransitionType : int32_t
{
    kTransitionLinear = 0,
    kTransitionSmoothstep = 1,
    kTransitionSquared = 2,
    kTransitionSquareRoot = 3,
    kTransitionSwitchAtStart = 4,
    kTransitionSwitchAtEnd = 5,
};

// The value a transition of the type reaches from start towards target at progress p; 0 for an
// unknown type.
float Transition(int32_t type, float start, float target, float progress);
}
